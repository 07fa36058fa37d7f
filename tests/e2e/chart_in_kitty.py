#!/usr/bin/env python3
"""The chart in a real kitty on a virtual X server, seen in screenshots.

  chart_in_kitty.py [--within SECONDS] [--shots DIR] PATH-TO-VERUDA

kitty (software OpenGL) runs the program in a window of 640 x 425 pixels: 80 x 25 cells of
8 x 17, so the chart is shrunk to fit. Checked on the screen itself:
  - 1 s (or SECONDS, for slower builds) after C, and again after T, the chart is there (a
    black picture with many colours and lines, not a black or a blue screen);
  - Left and Right move the cursor where it can be seen;
  - over a sweep of 64 six-minute steps the cursor line is visible at every position, in
    the column where the fitted picture has it.
The screenshots go to DIR when one is given. Every wait is bounded: when the X
server or kitty cannot start, the test fails with their messages.
"""
import argparse
import json
import os
import shutil
import datetime
import socket
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 640, 425
FITTED_WIDTH = 566  # 640 x 480 shrunk into 640 x 425 with its shape kept
LEFT = (WIDTH - FITTED_WIDTH) // 2 // 8 * 8  # centred on whole cells
NOON_COLUMN = 201  # the chart column of noon (standard time) of the forecast day
CHART_ROWS = range(110, 330)  # screen rows well inside the cursor line's height


# Today for the program, whatever the machine's clock, zone or the caller's VERUDA_TODAY say;
# the chart of 2030 is then not today's.
TODAY = "2027-06-30"


def start_column(program, year):
    """Where the current edition's cursor starts on a day that is not today: at the day's best
    time, the highest of those `times` lists for the same place (the first place, a profile
    being absent) and day, as a chart column of six-minute steps."""
    day = f"{year}{TODAY[4:]}"
    r = subprocess.run([program, "times", "--place", "0,0,0", "--date", day, "--format", "json"],
                       capture_output=True, text=True, timeout=60,
                       env={k: v for k, v in os.environ.items() if k != "VERUDA_YEAR"})
    if r.returncode != 0:
        fail(f"times for {day}: {r.stderr}")
    best = max(json.loads(r.stdout)["days"][0]["best"], key=lambda b: b["score"])
    noon = datetime.datetime.fromisoformat(f"{day}T12:00-06:00")
    peak = datetime.datetime.fromisoformat(best["peak"])
    return NOON_COLUMN + int((peak - noon).total_seconds()) // 360


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


class Screen:
    """The X server, kitty in it, and the program in kitty."""

    def __init__(self, program, shots):
        self.shots = shots
        self.work = tempfile.mkdtemp()
        self.processes = []
        read, write = os.pipe()
        self.xvfb = self.start(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"], "xvfb",
                               pass_fds=(write,))
        os.close(write)
        number = self.read_line(read, 10, "the X server")
        self.env = dict(os.environ, DISPLAY=f":{number}", LIBGL_ALWAYS_SOFTWARE="1",
                        LANG="C.UTF-8", HOME=self.work, XDG_CONFIG_HOME=self.work,
                        VERUDA_TODAY=TODAY)
        for name in ("TMUX", "VERUDA_GRAPHICS", "TERM_PROGRAM", "WAYLAND_DISPLAY"):
            self.env.pop(name, None)
        self.socket = os.path.join(self.work, "kitty.sock")
        options = ["font_size=10", "adjust_line_height=-2", "window_padding_width=0",
                   f"initial_window_width={WIDTH}", f"initial_window_height={HEIGHT}",
                   "remember_window_size=no", "allow_remote_control=yes",
                   "linux_display_server=x11", "enable_audio_bell=no", "cursor_blink_interval=0"]
        command = ["kitty", "--config", "NONE", "--listen-on", f"unix:{self.socket}"]
        for option in options:
            command += ["-o", option]
        # A year of the current edition, whatever the clock says.
        self.kitty = self.start(command + ["--", program, "--year", "2030"], "kitty")

    def start(self, command, name, pass_fds=()):
        log = open(os.path.join(self.work, f"{name}.log"), "wb")
        try:
            process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                       cwd=self.work, env=getattr(self, "env", None),
                                       pass_fds=pass_fds, start_new_session=True)
        except OSError as error:
            fail(f"cannot start {command[0]}: {error}")
        self.processes.append((name, process))
        return process

    def log(self, name):
        try:
            with open(os.path.join(self.work, f"{name}.log"), errors="replace") as f:
                return f.read()[-2000:]
        except OSError:
            return ""

    def read_line(self, fd, limit, what):
        deadline = time.monotonic() + limit
        data = b""
        os.set_blocking(fd, False)
        while not data.endswith(b"\n"):
            if time.monotonic() > deadline or self.xvfb.poll() is not None:
                fail(f"{what} did not start: {self.log('xvfb')}")
            try:
                data += os.read(fd, 64)
            except BlockingIOError:
                time.sleep(0.02)
        os.close(fd)
        return data.decode().strip()

    def remote(self, command, payload, answer=False):
        """A kitty remote control command over its socket (no kitty process per call)."""
        message = {"cmd": command, "version": [0, 26, 5], "payload": payload}
        if not answer:
            message["no_response"] = True
        with socket.socket(socket.AF_UNIX) as s:
            s.settimeout(2)
            s.connect(self.socket)
            s.sendall(b"\x1bP@kitty-cmd" + json.dumps(message).encode() + b"\x1b\\")
            if not answer:
                return None
            data = b""
            while not data.endswith(b"\x1b\\"):
                part = s.recv(65536)
                if not part:
                    break
                data += part
        return json.loads(data[len(b"\x1bP@kitty-cmd"):-2])

    def keys(self, text):
        self.remote("send-text", {"data": "text:" + text})

    def wait_for_text(self, text, limit):
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            if self.kitty.poll() is not None:
                fail(f"kitty ended (status {self.kitty.returncode}): {self.log('kitty')}")
            if os.path.exists(self.socket):
                try:
                    if text in self.remote("get-text", {}, answer=True).get("data", ""):
                        return
                except (OSError, ValueError):
                    pass
            time.sleep(0.1)
        fail(f"kitty never showed {text!r}: {self.log('kitty')}")

    def shot(self, name=None):
        """The screen as rows of (r, g, b) bytes."""
        try:
            data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                                  capture_output=True, timeout=10, check=True).stdout
        except (subprocess.SubprocessError, OSError) as error:
            fail(f"no screenshot: {error}")
        if name and self.shots:
            with open(os.path.join(self.shots, name + ".ppm"), "wb") as f:
                f.write(data)
        # P6 <width> <height> <max> then the pixels.
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        width, height = int(fields[1]), int(fields[2])
        if fields[0] != b"P6" or fields[3] != b"255" or (width, height) != (WIDTH, HEIGHT):
            fail(f"a screenshot of an unexpected form: {b' '.join(fields)!r}")
        pixels = data[at + 1:]
        return [pixels[3 * width * y:3 * width * (y + 1)] for y in range(height)]

    def changed_shot(self, before, limit=3.0, settle=0.06):
        """The next screen that differs from `before` and then stays the same for `settle`
        seconds (a change may reach the screen in more than one frame)."""
        deadline = time.monotonic() + limit
        now, since = before, time.monotonic()
        while time.monotonic() < deadline:
            shot = self.shot()
            if shot != now:
                now, since = shot, time.monotonic()
            elif now != before and time.monotonic() - since >= settle:
                return now
            time.sleep(0.01)
        fail("the screen did not change after a key")

    def close(self):
        for name, process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.work, ignore_errors=True)


def chart_shown(screen):
    """Whether the screen is a chart: mostly black, with lines and bars of several colours."""
    black = lit = 0
    colours = set()
    for row in screen:
        for x in range(0, len(row), 3):
            pixel = row[x:x + 3]
            if pixel == b"\0\0\0":
                black += 1
            else:
                lit += 1
                colours.add(pixel)
    total = black + lit
    return black > total // 2 and lit > total // 50 and len(colours) >= 8, lit, len(colours)


def cursor_columns(screen, baseline, near=None):
    """Screen columns (all, or those within 3 of `near`) in which most chart rows differ from
    the baseline."""
    found = []
    for x in range(WIDTH) if near is None else range(max(0, near - 3), min(WIDTH, near + 4)):
        differing = sum(screen[y][3 * x:3 * x + 3] != baseline[y][3 * x:3 * x + 3]
                        for y in CHART_ROWS)
        if differing * 2 > len(CHART_ROWS):
            found.append(x)
    return found


def fitted_column(step):
    """The screen column of chart column `step` in the fitted picture."""
    return LEFT + (2 * step + 1) * FITTED_WIDTH // (2 * 640)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--within", type=float, default=1.0)
    parser.add_argument("--shots")
    parser.add_argument("program")
    args = parser.parse_args()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    for tool in ("Xvfb", "kitty", "import"):
        if not shutil.which(tool):
            fail(f"{tool} is not installed (scripts/install-deps.sh lists it)")
    screen = Screen(os.path.abspath(args.program), args.shots)
    try:
        run(screen, args.within, os.path.abspath(args.program))
    finally:
        screen.close()


def run(screen, within, program):
    START_COLUMN = start_column(program, 2030)
    screen.wait_for_text("Predictions", 30)
    menu = screen.shot("menu")
    started = time.monotonic()
    screen.keys("c")
    time.sleep(max(0.0, within - (time.monotonic() - started)))
    chart = screen.shot("chart-after-c")
    shown, lit, colours = chart_shown(chart)
    if not shown:
        fail(f"{within} s after C no chart on the screen ({lit} lit pixels, {colours} colours)")
    if chart == menu:
        fail(f"{within} s after C the menu is still there")
    print(f"{within} s after C: chart, {lit} lit pixels in {colours} colours")

    # The cursor with the arrow keys: each key changes the cursor's column.
    screen.keys("\x1b[D")
    left = screen.changed_shot(chart)
    columns = cursor_columns(left, chart)
    if not any(abs(x - fitted_column(START_COLUMN - 1)) <= 1 for x in columns):
        fail(f"Left: no cursor line moved near column {fitted_column(START_COLUMN - 1)}: {columns}")
    screen.keys("\x1b[C")
    right = screen.changed_shot(left)
    if cursor_columns(right, chart):
        fail(f"Left then Right did not give back the first picture: {cursor_columns(right, chart)}")
    print("Left and Right move the cursor")

    # A sweep: twenty hours right, then 64 six-minute steps left, each position seen.
    baseline = right
    screen.keys("\x1b[1;5C" * 20)
    deadline = time.monotonic() + 5
    now = screen.changed_shot(baseline)
    while time.monotonic() < deadline:  # the twenty steps may show in more than one frame
        target = fitted_column(START_COLUMN + 200)
        if any(abs(x - target) <= 1 for x in cursor_columns(now, baseline, target)):
            break
        now = screen.changed_shot(now)
    else:
        fail(f"Ctrl+Right x 20: the cursor is not near column {fitted_column(START_COLUMN + 200)}")
    screen.shot("sweep-start")
    lost = []
    for step in range(1, 65):
        screen.keys("\x1b[D")
        now = screen.changed_shot(now)
        column = START_COLUMN + 200 - step
        expected = fitted_column(column)
        seen = cursor_columns(now, baseline, expected)
        if not any(abs(x - expected) <= 1 for x in seen):
            lost.append((column, expected, seen))
    screen.shot("sweep-end")
    if lost:
        fail(f"cursor positions not visible (column, screen column, columns seen): {lost}")
    print("64 steps: the cursor line seen at every position")

    started = time.monotonic()
    screen.keys("t")
    time.sleep(max(0.0, within - (time.monotonic() - started)))
    toggled = screen.shot("chart-after-t")
    shown, lit, colours = chart_shown(toggled)
    if not shown or toggled == now:
        fail(f"{within} s after T no new chart on the screen ({lit} lit pixels, {colours} colours)")
    print(f"{within} s after T: chart, {lit} lit pixels in {colours} colours")

    screen.keys("x")
    screen.wait_for_text("Predictions", 10)
    screen.keys("\x1b")
    try:
        screen.kitty.wait(10)
    except subprocess.TimeoutExpired:
        fail("Esc did not end the program")


if __name__ == "__main__":
    main()
