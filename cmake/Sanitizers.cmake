# SHEETWRIGHT_SANITIZE adds AddressSanitizer and UndefinedBehaviorSanitizer to every
# target of the project (and to the link of every executable).
if(SHEETWRIGHT_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
