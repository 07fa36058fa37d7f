#!/usr/bin/env bash
# The install script's package list must name the Debian package of every header, library
# and program that the build and the tests use, so a fresh machine gets all of them.
set -euo pipefail
top=$1
list=$("$top/scripts/install-deps.sh" --list)
status=0
check() {  # check FILE: the package that owns FILE is on the list
    local file=$1 owner
    owner=$(dpkg -S "$file" 2>/dev/null | head -n 1 | cut -d: -f1) || true
    if [[ -z "$owner" ]]; then
        echo "no package owns $file" >&2
        status=1
    elif ! grep -qx "$owner" <<<"$list"; then
        echo "$file comes from $owner, which scripts/install-deps.sh does not list" >&2
        status=1
    fi
}
check /usr/include/ncursesw/curses.h
check /usr/include/CLI/CLI.hpp
check /usr/include/absl/time/time.h
check /usr/include/png.h
check /usr/include/gtest/gtest.h
check /usr/include/benchmark/benchmark.h
check /usr/include/zlib.h
check /usr/include/libical/ical.h
check "$(command -v tmux)"
check /usr/bin/pydoc3  # python3 with its standard library, for the pseudo-terminal tests
check "$(command -v cmake)"
check /usr/share/zoneinfo/America/Chicago
check "$(command -v man)"  # renders the manual page in the install test
# The program's own list holds what the build needs without the tests.
program_list=$("$top/scripts/install-deps.sh" --list --program)
for header in /usr/include/ncursesw/curses.h /usr/include/CLI/CLI.hpp /usr/include/absl/time/time.h \
    /usr/include/png.h /usr/share/zoneinfo/America/Chicago; do
    owner=$(dpkg -S "$header" 2>/dev/null | head -n 1 | cut -d: -f1) || true
    grep -qx "$owner" <<<"$program_list" || { echo "$header ($owner) is not on the program's list" >&2; status=1; }
done
grep -qx tmux <<<"$program_list" && { echo "tmux is a test package" >&2; status=1; }
# The fuzz harnesses: clang and its libFuzzer runtime.
if command -v clang++ >/dev/null; then
    check "$(command -v clang++)"
    check "$(readlink -f "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a)")"
fi
exit $status
