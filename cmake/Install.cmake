# `cmake --install`: the program keeps its Res/ and CMAP/ folders and its OCR module
# (sheetwright-ocr.so) beside the real executable, so all of them go to <prefix>/<libdir>/sheetwright and <prefix>/<bindir>/sheetwright is a
# symbolic link to it (the program finds its folders through /proc/self/exe, which names the
# real file). With the window: a desktop entry (also offered for PDFs in "Open With") and the
# program's icon in the hicolor theme. The folders are GNUInstallDirs' (lib, bin, share by
# default; a distribution's build may set them).
include(GNUInstallDirs)

set(SHEETWRIGHT_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/sheetwright)
file(RELATIVE_PATH SHEETWRIGHT_LINK_TARGET /${CMAKE_INSTALL_BINDIR}
    /${SHEETWRIGHT_INSTALL_DIR}/sheetwright)

install(TARGETS sheetwright RUNTIME DESTINATION ${SHEETWRIGHT_INSTALL_DIR})
# The OCR engine's module goes beside the real executable too, where OcrModule looks.
install(TARGETS sheetwright-ocr LIBRARY DESTINATION ${SHEETWRIGHT_INSTALL_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/CMAP/cmapfile DESTINATION ${SHEETWRIGHT_INSTALL_DIR}/CMAP)
install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    message(STATUS \"Installing: \${bin}/sheetwright -> ${SHEETWRIGHT_LINK_TARGET}\")
    file(CREATE_LINK ${SHEETWRIGHT_LINK_TARGET} \"\${bin}/sheetwright\" SYMBOLIC)
")

if(SHEETWRIGHT_GUI AND TARGET sw_app)
    install(TARGETS sheetwright-window RUNTIME DESTINATION ${SHEETWRIGHT_INSTALL_DIR})
    install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Res DESTINATION ${SHEETWRIGHT_INSTALL_DIR}
        PATTERN .rendered EXCLUDE)
    # The entry names the command by its full path under the prefix the install uses, which
    # `cmake --install --prefix` may change: it is written at install time.
    install(CODE "
        set(SHEETWRIGHT_INSTALLED_COMMAND \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/sheetwright\")
        configure_file(\"${PROJECT_SOURCE_DIR}/packaging/sheetwright.desktop.in\"
            \"${CMAKE_BINARY_DIR}/packaging/sheetwright.desktop\" @ONLY)
    ")
    install(FILES ${CMAKE_BINARY_DIR}/packaging/sheetwright.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_BINARY_DIR}/icons/sheetwright.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
    # What software centres show (AppStream), named after the component's id.
    set(SHEETWRIGHT_APP_ID "example.sheetwright.Sheetwright" CACHE STRING
        "The AppStream component id (reverse domain name of the product page)")
    string(TIMESTAMP SHEETWRIGHT_RELEASE_DATE "%Y-%m-%d" UTC)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/sheetwright.metainfo.xml.in
        ${CMAKE_BINARY_DIR}/packaging/${SHEETWRIGHT_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/${SHEETWRIGHT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The manual page, and the bash completion where bash-completion looks for it (it searches
# share/bash-completion/completions under every folder of XDG_DATA_DIRS, so a /usr/local
# install is found too).
install(FILES ${PROJECT_SOURCE_DIR}/docs/sheetwright.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/sheetwright.bash-completion
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME sheetwright)
