#!/usr/bin/env python3
"""The chart's cursor on a pseudo-terminal that answers as a kitty or a sixel terminal.

  chart_bytes_in_pty.py PATH-TO-VERUDA

For kitty and sixel, with the window's pixels told by a CSI 14 t answer or only by the
terminal driver (TIOCGWINSZ), and for sixel told by neither: the chart's picture is sent,
each cursor step then costs at most 1.5 KB, and nothing is sent while nothing changes.
"""
import fcntl
import os
import select
import struct
import subprocess
import sys
import tempfile
import termios
import time

LIMIT = 1536
STEPS = [b"\x1b[D", b"\x1b[1;5D", b"\x1b[1;5D", b"\x1b[C", b"\x1b[D"]


class Terminal:
    def __init__(self, program, method, size):
        """size: "answered" (CSI 14 t), "driver" (TIOCGWINSZ) or "unknown"."""
        self.method, self.tell_size = method, size == "answered"
        self.master, slave = os.openpty()
        # 80 x 25 cells of 8 x 17 pixels: 640 x 425, the window of DejaVu 10 pt.
        pixels = (640, 425) if size == "driver" else (0, 0)
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, *pixels))
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
        for name in ("TMUX", "VERUDA_GRAPHICS", "TERM_PROGRAM", "NO_COLOR"):
            env.pop(name, None)
        self.workdir = tempfile.mkdtemp()
        self.process = subprocess.Popen(
            [program, "--year", "1994"], stdin=slave, stdout=slave, stderr=slave, env=env,
            cwd=self.workdir, start_new_session=True,
            preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.pending = b""

    def answer(self, data):
        self.pending += data
        if b"\x1b_Gi=31" in self.pending and self.method == "kitty":
            os.write(self.master, b"\x1b_Gi=31;OK\x1b\\")
        if b"\x1b[14t" in self.pending and self.tell_size:
            os.write(self.master, b"\x1b[4;425;640t")
        if b"\x1b[c" in self.pending:
            os.write(self.master, b"\x1b[?62;4;22c" if self.method == "sixel" else b"\x1b[?62;22c")
            self.pending = b""
        self.pending = self.pending[-64:]

    def read(self, quiet, limit=20.0, first=0.0):
        """Everything the program sends until it has been quiet for `quiet` seconds (after
        waiting up to `first` seconds for its first byte)."""
        seen = b""
        deadline = time.monotonic() + limit
        last = time.monotonic() + first
        while time.monotonic() < deadline and (
                time.monotonic() - last < quiet or (first and not seen and time.monotonic() < last)):
            ready, _, _ = select.select([self.master], [], [], 0.05)
            if ready:
                try:
                    data = os.read(self.master, 65536)
                except OSError:
                    break
                seen += data
                self.answer(data)
                last = time.monotonic()
        return seen

    def wait_for(self, text, limit=15.0):
        seen = b""
        deadline = time.monotonic() + limit
        while text not in seen:
            if time.monotonic() > deadline:
                fail(f"{self.method}: never saw {text!r}")
            seen += self.read(0.2, 1.0)
        return seen


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def main():
    program = sys.argv[1]
    cases = [("kitty", "answered"), ("kitty", "driver"), ("sixel", "answered"),
             ("sixel", "driver"), ("sixel", "unknown")]
    for method, size in cases:
        name = f"{method}, size {size}"
        t = Terminal(program, method, size)
        t.wait_for(b"Predictions")
        t.read(0.3)
        os.write(t.master, b"c")
        picture = t.wait_for(b"\x1b_G" if method == "kitty" else b"\x1bP0;1;0q")
        # The picture comes while the chart is drawn (each of the drawing's waits shows
        # it as it stands); the drawing has ended when the program falls quiet.
        picture += t.read(1.5)
        if len(picture) < 10000:
            fail(f"{name}: the picture took only {len(picture)} bytes")
        costs = []
        for key in STEPS:
            os.write(t.master, key)
            costs.append(len(t.read(0.2, first=5.0)))
        t.read(0.6)  # anything late of the last step
        idle = len(t.read(0.6))
        print(f"{name}: picture {len(picture)} bytes, steps {costs}, idle {idle}")
        if max(costs) > LIMIT or min(costs) == 0:
            fail(f"{name}: a cursor step cost {costs}")
        if idle:
            fail(f"{name}: {idle} bytes sent while nothing changed")
        os.write(t.master, b"x")
        t.read(0.2)
        os.write(t.master, b"\x1b")
        try:
            t.process.wait(10)
        except subprocess.TimeoutExpired:
            t.process.kill()
            fail(f"{name}: Esc did not end the program")
        os.close(t.master)


if __name__ == "__main__":
    main()
