#!/usr/bin/env bash
# Installs the Debian packages Sheetwright needs. Idempotent: when every package is
# already installed it only checks and returns.
#
#   scripts/setup.sh build   packages to build and run the program
#   scripts/setup.sh test    build packages plus everything the test suite uses
#
# Runs apt-get as root, or through sudo for a normal user.
set -euo pipefail

profile=${1:-build}

build_packages=(
    cmake g++ make pkgconf git
    libgtest-dev libgmock-dev
    qt6-base-dev qt6-svg-dev libgl-dev libxcb1-dev fonts-dejavu-core
    libpoppler-private-dev poppler-data libicu-dev
    libmupdf-dev libmujs-dev libgumbo-dev libopenjp2-7-dev libjbig2dec0-dev libjpeg-dev
    libharfbuzz-dev libfreetype-dev
    zlib1g-dev libminizip-dev libtinyxml2-dev
    dpkg-dev file
    libtesseract-dev libleptonica-dev tesseract-ocr-eng tesseract-ocr-osd
)
test_packages=(
    poppler-utils qpdf ghostscript xvfb xauth x11-apps xdotool xcompmgr time parallel rsync
    desktop-file-utils appstream fakeroot
    python3 python3-openpyxl python3-pandas python3-pypdf python3-pil img2pdf libxml2-utils jq
    tesseract-ocr ocrmypdf
    man-db groff-base bash-completion
    libreoffice-calc-nogui
    clang libclang-rt-14-dev clang-format-15 clang-tidy-14
)

case "$profile" in
build) wanted=("${build_packages[@]}") ;;
test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: $0 build|test" >&2
    exit 2
    ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${#missing[@]} Debian packages: ${missing[*]}" >&2
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "setup: these packages are missing and installing them needs root (or sudo)." >&2
        exit 1
    fi
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
