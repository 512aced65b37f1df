#!/usr/bin/python3
"""The real ondrova binary in a real X server, used as a person would use it.

Runs under dbus-run-session so that the accessibility bus is private to the test.
Starts Xvfb, starts the application, reads the review through AT-SPI as a screen reader
would, types, clicks and presses keys with xdotool, and compares screenshots with the
frame the model computes for the same screen. Exits non-zero on the first failure.
"""

import argparse
import os
import subprocess
import sys
import time

import pyatspi

SCREEN_W, SCREEN_H = 1280, 1024
GRAY, WHITE = (0x80, 0x80, 0x80), (0xFF, 0xFF, 0xFF)
# Where the end message may cover the last frame: it starts at (100, 100).
MESSAGE_AREA = (95, 95, 760, 170)

REVIEW = "Parametergranskning, "
INITIAL_REVIEW = {REVIEW + name: text for name, text in {
    "Periodtid: Min": "0,174533", "Periodtid: Max": "0,128228",
    "Frekvens: Min": "5,72958", "Frekvens: Max": "7,79859",
    "Vinkelfrekvens: Min": "36", "Vinkelfrekvens: Max": "49",
    "Våglängd: Min": "1,0472", "Våglängd: Max": "0,897598",
    "Inverterad våglängd: Min": "0,95493", "Inverterad våglängd: Max": "1,11408",
    "Vågtal: Min": "6", "Vågtal: Max": "7",
}.items()}
INITIAL_INPUTS = {"Vågtal: Min": "6", "Vågtal: Max": "7", "Proportionalitetskonstant:": "1",
                  "Antal vågor:": "50", "Längd [s]:": "40", "Upplösning [1/s]:": "6"}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, predicate, timeout, interval=0.2):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(interval)
    raise Failure(f"timed out after {timeout} s waiting for {what}")


class Screen:
    """A screenshot of the whole X screen as rows of RGB triples."""

    def __init__(self, display, path=None):
        ppm = subprocess.run(["import", "-display", display, "-window", "root", "-depth", "8", "ppm:-"],
                             check=True, capture_output=True).stdout
        # P6 header: magic, width, height, maxval, each followed by whitespace.
        fields, pos = [], 0
        while len(fields) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not ppm[pos:pos + 1].isspace():
                pos += 1
            fields.append(ppm[start:pos])
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = ppm[pos + 1:]
        if path:
            subprocess.run(["convert", "ppm:-", path], input=ppm, check=True)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def same_as(self, other):
        return self.data == other.data


class App:
    def __init__(self, binary, display, env):
        self.display = display
        self.process = subprocess.Popen([binary], env=env)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True,
                              env={**os.environ, "DISPLAY": self.display}).stdout

    def window(self):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Ondrova$"],
                             capture_output=True, text=True,
                             env={**os.environ, "DISPLAY": self.display}).stdout.split()
        return out[0] if out else None

    def geometry(self, window):
        values = {}
        for line in self.xdotool("getwindowgeometry", "--shell", window).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value) if value.isdigit() else value
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def click(self, x, y):
        self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("click", "1")

    def key(self, *keys):
        self.xdotool("key", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", "30", text)


def accessible_fields():
    """Name -> text of every accessible object of ondrova that has a text."""
    desktop = pyatspi.Registry.getDesktop(0)
    fields = {}

    def walk(node):
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is None:
                continue
            try:
                fields[child.name] = child.queryText().getText(0, -1)
            except NotImplementedError:
                pass
            walk(child)

    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and "ondrova" in (app.name or "").lower():
            walk(app)
    return fields


def review_shows(expected):
    fields = accessible_fields()
    return all(fields.get(name) == text for name, text in expected.items())


def expected_last_frame(tool, width, height):
    out = subprocess.run([tool, str(width), str(height)], check=True, capture_output=True,
                         text=True).stdout
    lines = dict(line.split(" ", 1) for line in out.strip().splitlines())
    return (int(lines["frame"]), [int(v) for v in lines["rows"].split()],
            [int(v) for v in lines["ticks"].split()])


def in_message_area(x, y):
    left, top, right, bottom = MESSAGE_AREA
    return left <= x < right and top <= y < bottom


def check_last_frame(shot, rows, ticks):
    """The curve of the last frame shown and its ticks, pixel for pixel."""
    width, height = shot.width, shot.height
    wrong = []
    for i in range(1, len(rows) - 1):  # column 0 is never drawn, the last point not painted
        y = rows[i]
        if 0 <= y < height and not in_message_area(i, y) and shot.pixel(i, y) != WHITE:
            wrong.append(f"curve ({i}, {y}) is {shot.pixel(i, y)}")
    for c in ticks:
        for y in list(range(1, 15)) + list(range(height - 15, height - 1)):
            if not in_message_area(c, y) and shot.pixel(c, y) not in (GRAY, WHITE):
                wrong.append(f"tick ({c}, {y}) is {shot.pixel(c, y)}")
    for x in range(width):
        for y in (0, height - 1):
            if shot.pixel(x, y) not in (GRAY, WHITE):
                wrong.append(f"frame line ({x}, {y}) is {shot.pixel(x, y)}")
    check(not wrong, "last frame differs from the model: " + "; ".join(wrong[:8]))
    check(any(shot.pixel(x, y) == WHITE for x in range(100, 300) for y in range(100, 140)),
          "no end message at (100, 100)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--expected-frame", required=True)
    parser.add_argument("--screenshots", default="")
    args = parser.parse_args()

    # Xvfb picks a free display itself and writes its number to the pipe.
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                             f"{SCREEN_W}x{SCREEN_H}x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        display = ":" + numbers.readline().strip()
    app = None
    try:
        env = {**os.environ, "DISPLAY": display, "QT_QPA_PLATFORM": "xcb",
               "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1",
               "LC_ALL": "sv_SE.UTF-8", "LANG": "sv_SE.UTF-8"}
        wait_for("the X server", lambda: subprocess.run(
            ["xdpyinfo", "-display", display], capture_output=True).returncode == 0, 10)
        app = App(args.binary, display, env)
        shots = args.screenshots

        # The panel appears centred, with the review already filled in.
        window = wait_for("the window", app.window, 20)
        x, y, w, h = wait_for("the window's size", lambda: (
            lambda g: g if g[2] == 1126 else None)(app.geometry(window)), 10)
        check((w, h) == (1126, 620), f"client area {w}x{h}, not 1126x620")
        check(abs(x + w / 2 - SCREEN_W / 2) <= 16 and abs(y + h / 2 - SCREEN_H / 2) <= 40,
              f"window at {x},{y} is not centred")
        wait_for("the initial review", lambda: review_shows({**INITIAL_REVIEW, **INITIAL_INPUTS}), 20)
        time.sleep(0.5)
        Screen(display, shots and os.path.join(shots, "panel.png"))

        # Typing into an edit updates the review on every keystroke.
        app.click(x + 264 + 60, y + 168 + 12)
        app.key("ctrl+a")
        app.type("5")
        wait_for("the review of KMin 5", lambda: review_shows(
            {"Vågtal: Min": "5", REVIEW + "Vågtal: Min": "5", REVIEW + "Våglängd: Min": "1,25664",
             REVIEW + "Vinkelfrekvens: Min": "25"}), 10)
        app.key("ctrl+a")
        app.type("6")
        wait_for("the review back at KMin 6", lambda: review_shows(INITIAL_REVIEW), 10)

        # The start button: full screen, the frames are computed, the run plays and ends.
        app.click(x + 112 + 64, y + 552 + 16)
        wait_for("full screen", lambda: app.geometry(window) == (0, 0, SCREEN_W, SCREEN_H), 10)
        frame, rows, ticks = expected_last_frame(args.expected_frame, SCREEN_W, SCREEN_H)
        if shots:
            time.sleep(2)
            Screen(display, os.path.join(shots, "run.png"))
        check(frame == 238, f"a default run shows up to frame 238, not {frame}")

        def ended():
            first = Screen(display)
            time.sleep(0.3)
            second = Screen(display)
            done = second.same_as(first) and any(
                second.pixel(px, py) == WHITE for px in range(100, 300) for py in range(100, 140))
            return second if done else None

        end = wait_for("the end of the run", ended, 90, interval=0.5)
        check_last_frame(end, rows, ticks)
        if shots:
            Screen(display, os.path.join(shots, "end.png"))

        # Home replays: frames move again and the end message is drawn over.
        app.key("Home")
        wait_for("the replay", lambda: not Screen(display).same_as(end), 5)
        wait_for("the end of the replay", ended, 60, interval=0.5)

        # Esc brings the panel back inside the full-screen window.
        app.key("Escape")
        wait_for("the panel", lambda: Screen(display).pixel(112, 552) == WHITE, 10)
        check(app.geometry(window) == (0, 0, SCREEN_W, SCREEN_H), "left full screen on Esc")
        wait_for("the review after Esc", lambda: review_shows(INITIAL_REVIEW), 10)

        # Avsluta ends the process with exit code 0.
        app.click(256 + 64, 552 + 16)
        code = app.process.wait(timeout=10)
        check(code == 0, f"exit code {code}")
        app = None
        print("e2e: 1 passed, 0 failed")
        return 0
    except Failure as failure:
        print(f"e2e: {failure}", file=sys.stderr)
        print("e2e: 0 passed, 1 failed")
        return 1
    finally:
        if app is not None:
            app.process.kill()
        xvfb.terminate()


if __name__ == "__main__":
    sys.exit(main())
