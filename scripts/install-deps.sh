#!/usr/bin/env bash
# The Debian packages that Veruda needs: one list for building and running the program, one
# more for its tests, benchmarks and fuzzing. Each is checked by its package name; missing
# ones are installed when running as root, otherwise the script says what to install and
# fails.
#   scripts/install-deps.sh                   check and install both lists
#   scripts/install-deps.sh --program         only what the program needs
#   scripts/install-deps.sh --list            print every package name, one a line
#   scripts/install-deps.sh --list --program  print the program's package names
set -euo pipefail

PROGRAM_PACKAGES=(
    g++
    cmake
    make
    pkg-config
    libncurses-dev
    libcli11-dev
    libabsl-dev
    libpng-dev
    libical-dev
    libcpp-httplib-dev
    zlib1g-dev
    tzdata
)

TEST_PACKAGES=(
    strace
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    tmux
    python3
    python3-icalendar
    calcurse
    clang
    libclang-rt-14-dev
    man-db
    calcurse
    khal
    chromium
    chromium-driver
    python3-selenium
    python3-icalendar
    wrk
    kitty
    xvfb
    imagemagick
    faketime
    python3-numpy
    libtcd-dev
    xtide-data
)

list=false
program_only=false
for argument in "$@"; do
    case $argument in
        --list) list=true ;;
        --program) program_only=true ;;
        *) echo "usage: $0 [--list] [--program]" >&2; exit 2 ;;
    esac
done
PACKAGES=("${PROGRAM_PACKAGES[@]}")
if ! $program_only; then PACKAGES+=("${TEST_PACKAGES[@]}"); fi

if $list; then
    printf '%s\n' "${PACKAGES[@]}"
    exit 0
fi

missing=()
for package in "${PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    if [[ "$status" != "install ok installed" ]]; then
        missing+=("$package")
    fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
    echo "Veruda needs these Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
