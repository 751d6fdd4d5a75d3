# `cmake --install`: the program keeps its Res/ and CMAP/ folders beside the real executable,
# so all three go to <prefix>/lib/sheetwright and <prefix>/bin/sheetwright is a symbolic
# link to it (the program finds its folders through /proc/self/exe, which names the real
# file). With the window: a desktop entry (also offered for PDFs in "Open With") and the
# program's icon in the hicolor theme.
set(SHEETWRIGHT_INSTALL_DIR lib/sheetwright)

install(TARGETS sheetwright RUNTIME DESTINATION ${SHEETWRIGHT_INSTALL_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/CMAP/cmapfile DESTINATION ${SHEETWRIGHT_INSTALL_DIR}/CMAP)
install(CODE [[
    set(bin "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
    file(MAKE_DIRECTORY "${bin}")
    message(STATUS "Installing: ${bin}/sheetwright -> ../lib/sheetwright/sheetwright")
    file(CREATE_LINK ../lib/sheetwright/sheetwright "${bin}/sheetwright" SYMBOLIC)
]])

if(SHEETWRIGHT_GUI AND TARGET sw_app)
    install(TARGETS sheetwright-window RUNTIME DESTINATION ${SHEETWRIGHT_INSTALL_DIR})
    install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Res DESTINATION ${SHEETWRIGHT_INSTALL_DIR}
        PATTERN .rendered EXCLUDE)
    # The entry names the command by its full path under the prefix the install uses, which
    # `cmake --install --prefix` may change: it is written at install time.
    install(CODE "
        set(SHEETWRIGHT_INSTALLED_COMMAND \"\${CMAKE_INSTALL_PREFIX}/bin/sheetwright\")
        configure_file(\"${PROJECT_SOURCE_DIR}/packaging/sheetwright.desktop.in\"
            \"${CMAKE_BINARY_DIR}/packaging/sheetwright.desktop\" @ONLY)
    ")
    install(FILES ${CMAKE_BINARY_DIR}/packaging/sheetwright.desktop DESTINATION share/applications)
    install(FILES ${CMAKE_BINARY_DIR}/icons/sheetwright.png
        DESTINATION share/icons/hicolor/128x128/apps)
endif()
