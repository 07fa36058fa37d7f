#!/usr/bin/env bash
# The one list of Debian packages that building, running and testing Veruda needs.
# Each is checked by its package name; missing ones are installed when running as root,
# otherwise the script says what to install and fails.
#   scripts/install-deps.sh          check and install
#   scripts/install-deps.sh --list   print the package names, one a line
set -euo pipefail

PACKAGES=(
    g++
    cmake
    make
    pkg-config
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    libncurses-dev
    libcli11-dev
    libhowardhinnant-date-dev
    libpng-dev
    libical-dev
    zlib1g-dev
    tmux
    python3
    tzdata
    clang
    libclang-rt-14-dev
)

if [[ "${1:-}" == "--list" ]]; then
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
