#!/usr/bin/env bash
# usage: output_errors_test.sh PATH-TO-VERUDA
# Output that cannot be written is a failure with a message, never a silent success or a
# killed process: a full device, a file-size limit (SIGXFSZ is ignored), a missing folder.
# The files of --png and --output are replaced whole or not at all: a failure leaves the old
# file (or none) and nothing beside it; a FIFO, a socket or a device in their place is
# refused at once; a symbolic link is replaced, never written through; a replaced file keeps
# its mode; an empty name is a usage error.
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
print=(print --place Prattville --date 06-21 --printer 46)
only() {  # only NAMES...: the directory holds these names and nothing else
    [[ $(ls -A | sort | tr '\n' ' ') == "$* " ]] || fail "left in the directory: $(ls -A)"
}
expect 3 "cannot write big.png: File too large" sh -c "ulimit -f 1; exec '$program' ${chart[*]} --png big.png"
expect 3 "cannot write big.prn: File too large" \
    sh -c "ulimit -f 1; exec '$program' ${print[*]} --output big.prn"
only err
printf 'old\n' >old.png
printf 'old\n' >old.prn
expect 3 "cannot write old.png: File too large" sh -c "ulimit -f 1; exec '$program' ${chart[*]} --png old.png"
expect 3 "cannot write old.prn: File too large" sh -c "ulimit -f 1; exec '$program' ${print[*]} --output old.prn"
[[ $(cat old.png) == old && $(cat old.prn) == old ]] || fail "a failed write changed the old file"
only err old.png old.prn
rm old.png old.prn
expect 3 "cannot write no/such/dir.png: No such file or directory" "$program" "${chart[@]}" --png no/such/dir.png

# What stands in the place of the file is refused before anything is written; nothing waits.
mkfifo fifo
python3 -c 'import socket,sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' socket
mkdir folder
for name in fifo socket folder /dev/null; do
    case $name in
        fifo) why="it is a FIFO" ;;
        socket) why="it is a socket" ;;
        folder) why="it is a directory" ;;
        /dev/null) why="it is a device" ;;
    esac
    expect 3 "cannot write $name: $why" timeout 5 "$program" "${chart[@]}" --png "$name"
    expect 3 "cannot write $name: $why" timeout 5 "$program" "${print[@]}" --output "$name"
done
[[ -p fifo && -S socket && -d folder ]] || fail "a special file was replaced"
rm -r fifo socket folder

# A symbolic link is replaced by the new file; its target keeps its text.
printf 'precious\n' >target
ln -s target link.png
ln -s target link.prn
"$program" "${chart[@]}" --png link.png 2>err || fail "--png through a link: $(cat err)"
"$program" "${print[@]}" --output link.prn 2>err || fail "--output through a link: $(cat err)"
[[ ! -L link.png && -s link.png && ! -L link.prn && -s link.prn ]] || fail "the links were not replaced"
[[ $(cat target) == precious ]] || fail "the link's target was written"

# A replaced file keeps its mode.
printf 'old\n' >private.png
chmod 600 private.png
"$program" "${chart[@]}" --png private.png 2>err || fail "--png private.png: $(cat err)"
[[ $(stat -c %a private.png) == 600 && $(head -c 4 private.png) == $'\x89PNG' ]] ||
    fail "private.png: mode $(stat -c %a private.png)"

# An empty name is a usage error that writes nothing.
expect 2 "--png needs a file name" "$program" "${chart[@]}" --png ""
expect 2 "--output needs a file name" "$program" "${print[@]}" --output ""
exit 0
