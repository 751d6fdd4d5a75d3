# `cmake --build build --target package`: a Debian package of what `cmake --install` puts
# under /usr, in the build folder (sheetwright_<version>_<arch>.deb). Its dependencies come
# from the shared libraries the executables link (dpkg-shlibdeps), plus poppler-data, whose
# character maps the PDF library reads through CMAP/cmapfile.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sheetwright)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turn the text of PDF pages into spreadsheets")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Every selected page of a PDF becomes one worksheet of an .xlsx workbook: a layout\n"
    "analysis of the strings the page draws finds rows, columns and merged cells, and numbers\n"
    "are stored as numbers with their formats. Pages can also go to .csv files or to JSON\n"
    "Lines. A desktop window and a command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Sheetwright <${SHEETWRIGHT_SUPPORT_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SHEETWRIGHT_PRODUCT_PAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "poppler-data")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
