#!/usr/bin/env python3
"""A pseudo-terminal around the program, for what tmux cannot do.

  pty_terminal.py relay [--late MS] [--late-attributes] [--replied FILE] -- COMMAND...
      Inside a terminal (a tmux pane): runs COMMAND on a pseudo-terminal of its own and
      passes the bytes both ways. With --late, the kitty graphics query is answered "OK"
      MS milliseconds after it was sent; with --late-attributes the device attributes query
      is kept from the outer terminal and answered at the same time, listing sixel. FILE is
      created once the replies are sent. Exits with COMMAND's status.

  pty_terminal.py hangup --wait-for TEXT -- COMMAND...
      Runs COMMAND on a pseudo-terminal that is not its controlling terminal (so no SIGHUP
      ever reaches it), waits until its output shows TEXT, then closes the terminal. Fails
      unless COMMAND ends with status 0 within 3 s.

  pty_terminal.py latency --wait-for TEXT -- COMMAND...
      Waits for TEXT, then measures the time from a Down key and from a lone Esc to the
      program's next output.
"""
import argparse
import fcntl
import os
import select
import signal
import struct
import subprocess
import sys
import termios
import time
import tty

KITTY_QUERY = b"\x1b_Gi=31"
ATTRIBUTES_QUERY = b"\x1b[c"
KITTY_OK = b"\x1b_Gi=31;OK\x1b\\"
ATTRIBUTES_SIXEL = b"\x1b[?62;4;22c"


def open_terminal(rows, columns):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
    return master, slave


def spawn(command, slave, controlling):
    def prepare():
        if controlling:
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)
        else:
            signal.signal(signal.SIGHUP, signal.SIG_IGN)

    process = subprocess.Popen(command, stdin=slave, stdout=slave, stderr=slave,
                               start_new_session=True, preexec_fn=prepare)
    os.close(slave)
    return process


def read_until(master, text, limit):
    seen = b""
    deadline = time.monotonic() + limit
    while text not in seen:
        left = deadline - time.monotonic()
        if left <= 0:
            sys.exit(f"FAIL: the program never showed {text!r}")
        ready, _, _ = select.select([master], [], [], left)
        if ready:
            try:
                seen += os.read(master, 65536)
            except OSError:
                sys.exit(f"FAIL: the program ended before showing {text!r}")
            seen = seen[-65536:]


def settle(master, quiet, limit):
    """Reads the output until none comes for `quiet` seconds; fails after `limit` seconds."""
    deadline = time.monotonic() + limit
    while select.select([master], [], [], quiet)[0]:
        if time.monotonic() > deadline:
            sys.exit(f"FAIL: the program's output did not stop within {limit} s")
        try:
            os.read(master, 65536)
        except OSError:
            sys.exit("FAIL: the program ended early")


def relay(args):
    rows, columns = struct.unpack("HHHH", fcntl.ioctl(0, termios.TIOCGWINSZ, b"\0" * 8))[:2]
    master, slave = open_terminal(rows, columns)
    process = spawn(args.command, slave, controlling=True)
    saved = termios.tcgetattr(0)
    tty.setraw(0)
    due = None
    replies = b""
    tail = b""
    try:
        while True:
            timeout = None if due is None else max(0.0, due - time.monotonic())
            ready, _, _ = select.select([0, master], [], [], timeout)
            if due is not None and time.monotonic() >= due:
                os.write(master, replies)
                due = None
                if args.replied:
                    open(args.replied, "w").close()
            if master in ready:
                try:
                    data = os.read(master, 65536)
                except OSError:
                    break
                if not data:
                    break
                scan = tail + data
                if args.late is not None and KITTY_QUERY in scan and not replies:
                    replies = KITTY_OK
                    if args.late_attributes:
                        replies += ATTRIBUTES_SIXEL
                    due = time.monotonic() + args.late / 1000
                if args.late_attributes:
                    data = data.replace(ATTRIBUTES_QUERY, b"")
                tail = scan[-16:]
                os.write(1, data)
            if 0 in ready:
                data = os.read(0, 65536)
                if not data:
                    break
                os.write(master, data)
    finally:
        termios.tcsetattr(0, termios.TCSADRAIN, saved)
    os.close(master)
    return process.wait()


def hangup(args):
    master, slave = open_terminal(25, 80)
    process = spawn(args.command, slave, controlling=False)
    read_until(master, args.wait_for.encode(), 10)
    start = time.monotonic()
    os.close(master)
    try:
        status = process.wait(timeout=3)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        sys.exit("FAIL: the program did not end within 3 s of losing its terminal")
    print(f"ended {1000 * (time.monotonic() - start):.0f} ms after the terminal closed, "
          f"status {status}")
    return 0 if status == 0 else 1


def latency(args):
    master, slave = open_terminal(25, 80)
    process = spawn(args.command, slave, controlling=True)
    read_until(master, args.wait_for.encode(), 10)

    def answer_time(key):
        # The start-up output, or the last answer, has ended once the terminal stays quiet.
        settle(master, 0.3, 10)
        start = time.monotonic()
        os.write(master, key)
        if not select.select([master], [], [], 5)[0]:
            sys.exit(f"FAIL: no answer to {key!r}")
        return 1000 * (time.monotonic() - start)

    downs = [answer_time(b"\x1b[B") for _ in range(5)]
    esc = answer_time(b"\x1b")
    process.wait(timeout=5)
    print(f"Down to output: {min(downs):.1f}-{max(downs):.1f} ms; lone Esc to output: {esc:.1f} ms")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["relay", "hangup", "latency"])
    parser.add_argument("--late", type=int)
    parser.add_argument("--late-attributes", action="store_true")
    parser.add_argument("--replied")
    parser.add_argument("--wait-for", default="Predictions")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    return {"relay": relay, "hangup": hangup, "latency": latency}[args.mode](args)


if __name__ == "__main__":
    sys.exit(main())
