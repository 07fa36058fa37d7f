#!/usr/bin/env bash
# usage: fuzz/run.sh HARNESS CORPUS [libFuzzer options...]
# Runs a harness over its committed corpus. New inputs and any crash go to a scratch folder,
# so the committed corpus changes only when you copy something into it; a crash's input is
# kept and named on failure.
set -euo pipefail
harness=$1 corpus=$2
shift 2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/veruda-fuzz-XXXXXX")
# A sanitized harness with libfaketime preloaded hangs in its start-up (the sanitizer's first
# clock read re-enters the faked one), so a run of the tests under faketime runs the harnesses
# on the machine's clock; no harness depends on the date.
if [[ ${LD_PRELOAD:-} == *libfaketime* ]]; then
    preload=$(tr ' :' '\n\n' <<<"$LD_PRELOAD" | { grep -v libfaketime || true; } | paste -sd:)
    if [[ -n $preload ]]; then export LD_PRELOAD=$preload; else unset LD_PRELOAD; fi
fi
status=0
"$harness" -artifact_prefix="$scratch/" -print_final_stats=1 "$@" "$scratch" "$corpus" ||
    status=$?
if [[ $status -ne 0 ]]; then
    echo "the failing input is kept in $scratch" >&2
else
    rm -rf "$scratch"
fi
exit $status
