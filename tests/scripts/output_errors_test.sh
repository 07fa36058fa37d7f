#!/usr/bin/env bash
# usage: output_errors_test.sh PATH-TO-VERUDA
# Output that cannot be written is a failure with a message, never a silent success or a
# killed process: a full device, a file-size limit (SIGXFSZ is ignored), a missing folder.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
expect() {  # expect STATUS MESSAGE COMMAND...: the command's status and a part of its stderr
    local want=$1 message=$2 status=0
    shift 2
    "$@" 2>err || status=$?
    [[ $status == "$want" ]] || fail "$* gave status $status, not $want: $(cat err)"
    grep -qF -- "$message" err || fail "$*: no '$message' in: $(cat err)"
}
chart=(chart --place Prattville --date 06-21)
if [[ -w /dev/full ]]; then
    expect 3 "No space left on device" sh -c "'$program' events --place Prattville >/dev/full"
    expect 3 "No space left on device" sh -c "'$program' ${chart[*]} --png - >/dev/full"
    expect 3 "No space left on device" sh -c "'$program' --help >/dev/full"
fi
expect 3 "cannot write big.png: File too large" sh -c "ulimit -f 1; exec '$program' ${chart[*]} --png big.png"
expect 3 "cannot write big.prn: File too large" \
    sh -c "ulimit -f 1; exec '$program' print --place Prattville --date 06-21 --printer 46 --output big.prn"
expect 3 "cannot write no/such/dir.png: No such file or directory" "$program" "${chart[@]}" --png no/such/dir.png
exit 0
