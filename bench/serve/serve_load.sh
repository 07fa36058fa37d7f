#!/usr/bin/env bash
# The web front end under load, on this machine's loopback only: the server on 4 worker
# threads, wrk with 4 threads and 4 connections (one a worker: a worker holds a kept-alive
# connection) against the day's JSON, the day's page and the month's page, for SECONDS each;
# then the server's memory before and after 100,000 more requests spread over 1,000 days (so
# the memo of answers fills and empties many times). Run by hand, not a test:
#   bench/serve/serve_load.sh build/veruda [SECONDS] [--no-memo]
# --no-memo makes every answer afresh, measuring the engine rather than the memo.
set -euo pipefail
veruda=$(realpath "$1")  # the server runs in a directory of its own
seconds=${2:-10}
memo=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/veruda-load-XXXXXX")
(cd "$work" && exec "$veruda" serve --port 0 --threads 4 $memo >"$work/out" 2>"$work/access.log") &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    grep -q 'http://' "$work/out" 2>/dev/null && break
    sleep 0.1
done
port=$(sed -n 's|.*http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$work/out")
[[ -n "$port" ]] || { echo "the server did not start" >&2; exit 1; }
base="http://127.0.0.1:$port"

rss() { awk '/^VmRSS/ {print $2}' "/proc/$pid/status"; }

printf '%-12s %10s %10s %10s\n' "address" "req/s" "p50" "p99"
for entry in "day-json:/api/v1/times?place=Prattville&date=2027-03-14" \
             "day-page:/place/prattville/2027-03-14" \
             "month-page:/place/prattville/2027-03"; do
    name=${entry%%:*}
    path=${entry#*:}
    # A second of warming first: the first request of a place computes its year's scores.
    wrk -t1 -c1 -d1s "$base$path" >/dev/null
    result=$(wrk -t4 -c4 -d"${seconds}s" --latency "$base$path")
    rate=$(awk '/^Requests\/sec/ {print $2}' <<<"$result")
    p50=$(awk '$1 == "50%" {print $2}' <<<"$result")
    p99=$(awk '$1 == "99%" {print $2}' <<<"$result")
    errors=$(grep -E 'Non-2xx|Socket errors' <<<"$result" || true)
    printf '%-12s %10s %10s %10s %s\n' "$name" "$rate" "$p50" "$p99" "$errors"
done

# At least 100,000 requests (at most 20 rounds of 5 s), spread over 1,000 days.
hundred_thousand() {
    local total=0 rounds=0 count
    while ((total < 100000 && rounds < 20)); do
        count=$(wrk -t4 -c4 -d5s -s "$here/many_days.lua" "$base" |
                awk '/requests in/ {print $1}')
        total=$((total + count))
        rounds=$((rounds + 1))
    done
    echo "$total"
}
first=$(rss)
warm=$(hundred_thousand)
before=$(rss)
total=$(hundred_thousand)
after=$(rss)
echo "memory: ${first} kB at the start, ${before} kB after ${warm} requests, ${after} kB after ${total} more"
