# SHEETWRIGHT_SANITIZE adds AddressSanitizer and UndefinedBehaviorSanitizer to every
# target of the project (and to the link of every executable).
if(SHEETWRIGHT_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# SHEETWRIGHT_FUZZ (clang only): every target gets libFuzzer's coverage instrumentation and
# both sanitizers, so that the fuzz targets in fuzz/ see into the libraries they drive.
if(SHEETWRIGHT_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
