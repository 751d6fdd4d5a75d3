# sheetwright_warnings(target): the project's warning set, applied to our own code only.
# Third-party headers come in as system includes through imported targets.
function(sheetwright_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
