#!/usr/bin/env bash
# usage: fuzz/run.sh HARNESS CORPUS [libFuzzer options...]
# Runs a harness over its committed corpus. New inputs and any crash go to a scratch folder,
# so the committed corpus changes only when you copy something into it; a crash's input is
# kept and named on failure.
set -euo pipefail
harness=$1 corpus=$2
shift 2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/veruda-fuzz-XXXXXX")
status=0
"$harness" -artifact_prefix="$scratch/" -print_final_stats=1 "$@" "$scratch" "$corpus" ||
    status=$?
if [[ $status -ne 0 ]]; then
    echo "the failing input is kept in $scratch" >&2
else
    rm -rf "$scratch"
fi
exit $status
