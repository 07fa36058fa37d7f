#!/usr/bin/env python3
"""The program on a pseudo-terminal, for what tmux cannot do.

`veruda chart` asks the terminal what it can show, in raw mode for a moment. Ctrl-C,
SIGTERM, SIGHUP or SIGQUIT in that moment (here: a terminal that never answers) must leave
the terminal's modes as they were, echo and line editing included.

A window that reports 65,535 x 65,535 cells and pixels is taken for no more than the
program can draw: the chart as a sixel picture or as text and the interactive program work
as on a large screen, without gigabytes of memory or output.

  chart_command_terminal_in_pty.py PATH-TO-VERUDA
"""
import fcntl
import os
import select
import signal
import struct
import subprocess
import sys
import termios
import time

QUERY = b"\x1b_G"  # the kitty graphics query, the first question asked


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def run(program, interrupt):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    before = termios.tcgetattr(slave)
    watcher = os.dup(slave)  # the test's own view of the terminal's modes
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
    env.pop("VERUDA_GRAPHICS", None)
    process = subprocess.Popen(
        [program, "chart", "--place", "Prattville", "--date", "06-21"],
        stdin=slave, stdout=slave, stderr=slave, env=env, start_new_session=True,
        preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
    os.close(slave)
    seen = b""
    deadline = time.monotonic() + 10
    while QUERY not in seen:
        if time.monotonic() > deadline:
            fail(f"{interrupt}: the program asked nothing: {seen[-200:]!r}")
        ready, _, _ = select.select([master], [], [], 0.1)
        if ready:
            seen += os.read(master, 65536)
    # Now in raw mode, waiting for an answer that never comes.
    during = termios.tcgetattr(watcher)
    if during[3] & termios.ECHO:
        fail(f"{interrupt}: the terminal was not in raw mode while asked")
    if interrupt == "ctrl-c":
        os.write(master, b"\x03")
    else:
        process.send_signal(getattr(signal, interrupt))
    try:
        status = process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        fail(f"{interrupt}: the program did not end")
    after = termios.tcgetattr(watcher)
    os.close(watcher)
    os.close(master)
    if after != before:
        fail(f"{interrupt}: the modes changed: lflag {before[3]:#o} -> {after[3]:#o}")
    return status


def huge_window(program, args, graphics, keys=b""):
    """Runs the program on a 65535 x 65535 window; its status and how much it wrote."""
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 65535, 65535, 65535, 65535))
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", VERUDA_GRAPHICS=graphics)
    process = subprocess.Popen([program, *args], stdin=slave, stdout=slave, stderr=slave,
                               env=env, start_new_session=True,
                               preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
    os.close(slave)
    written = 0
    tail = b""
    sent = False
    deadline = time.monotonic() + 60
    while process.poll() is None:
        if time.monotonic() > deadline:
            process.kill()
            fail(f"{args} on a huge window did not end")
        ready, _, _ = select.select([master], [], [], 0.1)
        if ready:
            try:
                data = os.read(master, 1 << 20)
            except OSError:
                break
            written += len(data)
            tail = (tail + data)[-4096:]
            if keys and not sent and b"Predictions" in tail:
                os.write(master, keys)
                sent = True
    status = process.wait()
    os.close(master)
    return status, written, tail


def main():
    program = sys.argv[1]
    for interrupt in ("ctrl-c", "SIGTERM", "SIGHUP", "SIGQUIT"):
        for attempt in range(5):
            status = run(program, interrupt)
            if status >= 0:
                fail(f"{interrupt}: ended with status {status}, not by the signal")
    chart = ["chart", "--place", "Prattville", "--date", "06-21"]
    for graphics in ("sixel", "text"):
        status, written, tail = huge_window(program, chart, graphics)
        if status != 0:
            fail(f"chart as {graphics} on a huge window: status {status}: {tail[-300:]!r}")
        if written > 64 << 20:
            fail(f"chart as {graphics} on a huge window wrote {written} bytes")
    status, written, tail = huge_window(program, [], "text", keys=b"h")
    if status != 0:
        fail(f"the program on a huge window: status {status}: {tail[-300:]!r}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
