#!/usr/bin/env bash
# usage: install_test.sh BUILD-DIR VERSION
# `cmake --install` into a fresh prefix gives a program that runs from any directory, its
# manual page (rendered by man where man is installed) and its bash completion.
set -euo pipefail
build=$1
version=$2
prefix=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$prefix" "$elsewhere"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
program=$prefix/bin/veruda
page=$prefix/share/man/man1/veruda.1
completion=$prefix/share/bash-completion/completions/veruda
[[ -x $program ]] || fail "no bin/veruda"
[[ -f $page ]] || fail "no share/man/man1/veruda.1"
[[ -f $completion ]] || fail "no bash completion"

cd "$elsewhere"
[[ $("$program" --version) == "veruda $version" ]] || fail "--version: $("$program" --version)"
VERUDA_YEAR=1994 "$program" events --place Prattville --date 06-21 | grep -q "Forecast date: 1994-06-21" ||
    fail "the installed program does not predict"
[[ ! -e userpro.fil ]] || fail "a command wrote a profile"

# The manual page names every command the program lists, and every section.
commands=$("$program" --help | awk '/^Subcommands:/ {s = 1; next} s && /^  [a-z]/ {print $1} /^$/ {s = 0}')
for command in $commands; do
    grep -qE "^\.B[R]? $command( |$)" "$page" || fail "the manual page does not describe '$command'"
done
for section in NAME SYNOPSIS DESCRIPTION COMMANDS OPTIONS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES; do
    grep -q "^\.SH \"\?$section" "$page" || fail "the manual page has no $section"
done
if command -v man >/dev/null; then
    # man's sandbox refuses the semaphores of libfaketime when the tests run under faketime.
    text=$(MANWIDTH=80 MAN_DISABLE_SECCOMP=1 man -l "$page" 2>&1)
    grep -q "EXIT STATUS" <<<"$text" || fail "man -l does not render the page"
    grep -q "veruda events --place Prattville" <<<"$text" || fail "the examples are not rendered"
else
    echo "man is not installed: rendering not checked"
fi
bash -n "$completion" || fail "the completion does not parse"
# shellcheck disable=SC1090
words=$(PATH=$prefix/bin:$PATH bash -c "source '$completion'; COMP_WORDS=(veruda ev); COMP_CWORD=1; _veruda; echo \${COMPREPLY[*]}")
[[ $words == events ]] || fail "completion of 'ev': $words"
exit 0
