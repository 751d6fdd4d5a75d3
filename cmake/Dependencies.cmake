# Third-party libraries, all from Debian packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(POPPLER REQUIRED IMPORTED_TARGET poppler)
# SASLprep of AES-256 passwords (convert/PdfPassword).
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
find_package(ZLIB REQUIRED)
# OCR of scanned pages: Tesseract 5 and Leptonica, and where the language models live.
pkg_check_modules(TESSERACT REQUIRED IMPORTED_TARGET tesseract)
pkg_check_modules(LEPTONICA REQUIRED IMPORTED_TARGET lept)
set(SHEETWRIGHT_TESSDATA "/usr/share/tesseract-ocr/5/tessdata" CACHE PATH
    "Folder of the OCR language models when TESSDATA_PREFIX is not set")

# Debian's MuPDF ships static archives and a pkg-config file that lists too little;
# this is the link line that works with libmupdf-dev 1.21.
if(SHEETWRIGHT_GUI AND NOT TARGET sw::mupdf)
    add_library(sw::mupdf INTERFACE IMPORTED)
    set_target_properties(sw::mupdf PROPERTIES INTERFACE_LINK_LIBRARIES
        "mupdf;mupdf-third;mujs;gumbo;openjp2;jbig2dec;jpeg;freetype;harfbuzz;ZLIB::ZLIB;m")
endif()

if(SHEETWRIGHT_GUI)
    find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Network Svg Test)
    # Optional: asks the file manager to show a file selected (freedesktop FileManager1).
    find_package(Qt6 6.4 QUIET OPTIONAL_COMPONENTS DBus)
    set(CMAKE_AUTOMOC ON)
endif()

if(SHEETWRIGHT_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
