# sheetwright_warnings(target): the project's warning set, applied to our own code only.
# Third-party headers come in as system includes through imported targets. The engine's
# libraries are also kept free of shadowed names, of implicit conversions that may change a
# value or its sign (the analysis compares single-precision values in places, where a silent
# float/double slip moves a grid), of floats promoted to double unasked and of C casts.
# SHEETWRIGHT_WERROR (the test script turns it on) makes every warning an error.
option(SHEETWRIGHT_WERROR "Treat warnings in our own code as errors" OFF)

function(sheetwright_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(target MATCHES "^sw_(foundation|layout|xlsx|convert|cli)$")
        target_compile_options(${target} PRIVATE -Wshadow -Wconversion -Wsign-conversion
            -Wdouble-promotion -Wold-style-cast)
    endif()
    if(SHEETWRIGHT_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
