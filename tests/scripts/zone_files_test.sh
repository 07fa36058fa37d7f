#!/usr/bin/env bash
# A command reads the zone file of its place's zone and no other, and lists no directory of
# the zone database: the database is not loaded whole for one zone.
# Usage: zone_files_test.sh VERUDA
set -euo pipefail
veruda=$1
command -v strace >/dev/null || { echo "no strace: skipped"; exit 77; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# LeakSanitizer cannot run under ptrace; the sanitizer build's leaks are checked elsewhere.
if ! ASAN_OPTIONS=detect_leaks=0 VERUDA_YEAR=2026 strace -f -qq -e trace=open,openat,getdents64,newfstatat,stat,statx \
    -o "$log" "$veruda" events --place Prattville --date 2026-06-21 >/dev/null; then
    # strace itself may be refused (no ptrace in this container).
    grep -q "ptrace" "$log" 2>/dev/null && { echo "no ptrace: skipped"; exit 77; }
    echo "FAIL: the command failed under strace" >&2
    exit 1
fi
status=0
zone_calls=$(grep -c 'zoneinfo' "$log" || true)
opened=$(grep -E 'open(at)?\(.*zoneinfo' "$log" | grep -v ENOENT | grep -oE 'zoneinfo/[A-Za-z_/]+' | sort -u)
if [[ "$opened" != "zoneinfo/America/Chicago" ]]; then
    echo "FAIL: the zone files opened were: ${opened:-none}" >&2
    status=1
fi
if (( zone_calls > 5 )); then
    echo "FAIL: $zone_calls calls touched the zone database" >&2
    grep zoneinfo "$log" | head -5 >&2
    status=1
fi
exit $status
