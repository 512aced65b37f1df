#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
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
import tempfile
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

    def __init__(self, display, path=None, picture=None):
        """The screen of display now (saved to path when given), or the picture file."""
        command = (["convert", picture, "-depth", "8", "ppm:-"] if picture else
                   ["import", "-display", display, "-window", "root", "-depth", "8", "ppm:-"])
        ppm = subprocess.run(command, check=True, capture_output=True).stdout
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
    def __init__(self, binary, display, env, *options):
        self.display = display
        self.process = subprocess.Popen([binary, *options], env=env)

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


def ondrova_accessibles():
    """Every accessible object below ondrova's applications on the desktop, depth first."""
    desktop = pyatspi.Registry.getDesktop(0)

    def walk(node):
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is None:
                continue
            yield child
            yield from walk(child)

    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and "ondrova" in (app.name or "").lower():
            yield from walk(app)


def accessible_fields():
    """Name -> text of every accessible object of ondrova that has a text."""
    fields = {}
    for child in ondrova_accessibles():
        try:
            fields[child.name] = child.queryText().getText(0, -1)
        except NotImplementedError:
            pass
    return fields


def review_shows(expected):
    fields = accessible_fields()
    return all(fields.get(name) == text for name, text in expected.items())


def expected_last_frame(tool, width, height, length="40"):
    out = subprocess.run([tool, str(width), str(height), length], check=True,
                         capture_output=True, text=True).stdout
    lines = dict(line.split(" ", 1) for line in out.strip().splitlines())
    return (int(lines["frame"]), [int(v) for v in lines["rows"].split()],
            [int(v) for v in lines["ticks"].split()])


def in_message_area(x, y, scale=1):
    left, top, right, bottom = (round(v * scale) for v in MESSAGE_AREA)
    return left <= x < right and top <= y < bottom


def check_last_frame(shot, rows, ticks, scale=1):
    """The curve of the last frame shown and its ticks, pixel for pixel, in device pixels:
    the curve one pixel wide, frame lines and ticks as thick and long as the scale says."""
    width, height = shot.width, shot.height
    thickness, length = max(1, round(scale)), round(14 * scale)
    wrong = []
    for i in range(1, len(rows) - 1):  # column 0 is never drawn, the last point not painted
        y = rows[i]
        if 0 <= y < height and not in_message_area(i, y, scale) and shot.pixel(i, y) != WHITE:
            wrong.append(f"curve ({i}, {y}) is {shot.pixel(i, y)}")
    tick_rows = list(range(thickness, thickness + length)) + list(
        range(height - thickness - length, height - thickness))
    for c in ticks:
        for x in range(c, min(c + thickness, width)):
            for y in tick_rows:
                if not in_message_area(x, y, scale) and shot.pixel(x, y) not in (GRAY, WHITE):
                    wrong.append(f"tick ({x}, {y}) is {shot.pixel(x, y)}")
        # A tick ends where its length says.
        y = thickness + length
        if shot.pixel(c, y) == GRAY and not in_message_area(c, y, scale):
            wrong.append(f"tick at column {c} is longer than {length}")
    for x in range(width):
        for y in list(range(thickness)) + list(range(height - thickness, height)):
            if shot.pixel(x, y) not in (GRAY, WHITE):
                wrong.append(f"frame line ({x}, {y}) is {shot.pixel(x, y)}")
    check(not wrong, "last frame differs from the model: " + "; ".join(wrong[:8]))
    check(any(shot.pixel(x, y) == WHITE for x in range(round(100 * scale), round(300 * scale))
              for y in range(round(100 * scale), round(140 * scale))),
          f"no end message at ({round(100 * scale)}, {round(100 * scale)})")


def run_ended(display, scale=1):
    """The screen once the run has ended: unchanged over 0.3 s, the end message shown."""
    first = Screen(display)
    time.sleep(0.3)
    second = Screen(display)
    done = second.same_as(first) and any(
        second.pixel(px, py) == WHITE for px in range(round(100 * scale), round(300 * scale))
        for py in range(round(100 * scale), round(140 * scale)))
    return second if done else None


def run_default(args, app, display, shots):
    """A 1280 x 1024 screen at scale 1: panel, review, a default run, replay, Esc, exit."""
    if True:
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
        wait_for("the graph's velocities at KMin 5", lambda: graph_says("6", "6", "12"), 10)
        app.key("ctrl+a")
        app.type("6")
        wait_for("the review back at KMin 6", lambda: review_shows(INITIAL_REVIEW), 10)
        wait_for("the graph's velocities at KMin 6", lambda: graph_says("6,5", "6,5", "13"), 10)

        # The start button: full screen, the frames are computed, the run plays and ends.
        app.click(x + 112 + 64, y + 552 + 16)
        wait_for("full screen", lambda: app.geometry(window) == (0, 0, SCREEN_W, SCREEN_H), 10)
        frame, rows, ticks = expected_last_frame(args.expected_frame, SCREEN_W, SCREEN_H)
        if shots:
            time.sleep(2)
            Screen(display, os.path.join(shots, "run.png"))
        check(frame == 238, f"a default run shows up to frame 238, not {frame}")

        def ended():
            return run_ended(display)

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


def graph_says(k0, phase, group):
    """The dispersion graph, a chart to a screen reader, reads out both velocities at k0."""
    graph = accessible_objects().get("Dispersionsgraf")
    return (graph is not None and graph.getRole() == pyatspi.ROLE_CHART and graph.description ==
            f"Vid vågtalet k0 = {k0} är fashastigheten {phase} och grupphastigheten {group}.")


def accessible_objects():
    """Name -> accessible object of every named object of ondrova."""
    found = {}
    for child in ondrova_accessibles():
        # A label carries the same name as the edit beside it: controls only.
        if child.name and child.getRole() != pyatspi.ROLE_LABEL:
            found.setdefault(child.name, child)
    return found


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def focused(accessible):
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


# Every control of the panel, by its accessible name, with what a click on it must do.
PARAMETER_EDITS = list(INITIAL_INPUTS)
REVIEW_FIELDS = [name for name in INITIAL_REVIEW]


def scroll_into_view(app, window, accessible, what):
    """Scrolls the panel with the wheel until the control lies inside the window's client
    area, clear of the scroll bars; returns the control's centre on the screen."""
    x, y, w, h = app.geometry(window)
    bar = 20  # room for the platform's scroll bars
    wheel = (x + w // 2, y + h // 2)
    for _ in range(60):
        cx, cy, cw, ch = extents(accessible)
        if cx < x:
            button = "6"  # left
        elif cx + cw > x + w - bar:
            button = "7"  # right
        elif cy < y:
            button = "4"  # up
        elif cy + ch > y + h - bar:
            button = "5"  # down
        else:
            return cx + cw // 2, cy + ch // 2
        app.xdotool("mousemove", "--sync", str(wheel[0]), str(wheel[1]))
        app.xdotool("click", button)
        time.sleep(0.1)
    raise Failure(f"{what} cannot be scrolled into view: {extents(accessible)} in {x},{y} {w}x{h}")


def run_small(args, app, display, shots):
    """A 1024 x 768 classroom projector: the window fits the screen, the panel scrolls,
    every control is reached by clicking, a short run starts and ends."""
    width, height = 1024, 768
    window = wait_for("the window", app.window, 20)
    time.sleep(0.5)
    x, y, w, h = app.geometry(window)
    check(x >= 0 and y >= 0 and x + w <= width and y + h <= height,
          f"window at {x},{y} {w}x{h} is not on the {width}x{height} screen")
    check(w < 1126, f"client area {w} wide: the window was not fitted to the screen")
    wait_for("the initial review", lambda: review_shows({**INITIAL_REVIEW, **INITIAL_INPUTS}), 20)
    if shots:
        Screen(display, os.path.join(shots, "small_panel.png"))
    controls = wait_for("the controls over the accessibility bus", lambda: (
        lambda found: found if all(n in found for n in PARAMETER_EDITS + REVIEW_FIELDS) else None)(
        accessible_objects()), 10)

    def click(name):
        app.click(*scroll_into_view(app, window, controls[name], name))

    for name in PARAMETER_EDITS + REVIEW_FIELDS:
        click(name)
        wait_for(f"the focus on {name}", lambda: focused(controls[name]), 5)
    for caption, check_name, text in [("Linjär", REVIEW + "Vinkelfrekvens: Min", "6"),
                                      ("Kvadratisk", REVIEW + "Vinkelfrekvens: Min", "36"),
                                      ("3E8", "Proportionalitetskonstant:", "299792458"),
                                      ("5,788E-5", "Proportionalitetskonstant:", "5,78838175239E-5"),
                                      ("1", "Proportionalitetskonstant:", "1")]:
        check(caption in controls, f"no button {caption} over the accessibility bus")
        click(caption)
        wait_for(f"{check_name} {text} after {caption}", lambda: review_shows({check_name: text}), 5)
    wait_for("the initial review again", lambda: review_shows(INITIAL_REVIEW), 5)

    # A short run: two seconds.
    click("Längd [s]:")
    app.key("ctrl+a")
    app.type("2")
    wait_for("Längd 2", lambda: review_shows({"Längd [s]:": "2"}), 5)
    click("Påbörja simulation")
    wait_for("full screen", lambda: app.geometry(window) == (0, 0, width, height), 10)
    frame, rows, ticks = expected_last_frame(args.expected_frame, width, height, "2")
    end = wait_for("the end of the run", lambda: run_ended(display), 60, interval=0.5)
    check_last_frame(end, rows, ticks)

    # Full screen is still narrower than the panel: it scrolls there too.
    app.key("Escape")
    wait_for("the review after Esc", lambda: review_shows(INITIAL_REVIEW), 10)
    click("Avsluta")
    code = app.process.wait(timeout=10)
    check(code == 0, f"exit code {code}")


def run_scaled(args, app, display, shots):
    """QT_SCALE_FACTOR=2 on a 2560 x 1600 screen: the panel at twice the size with the
    same review; the run drawn in device pixels, sharp."""
    width, height, scale = 2560, 1600, 2
    window = wait_for("the window", app.window, 20)
    x, y, w, h = wait_for("the window's size", lambda: (
        lambda g: g if g[2] == 1126 * scale else None)(app.geometry(window)), 10)
    check((w, h) == (1126 * scale, 620 * scale), f"client area {w}x{h}, not twice 1126x620")
    wait_for("the initial review", lambda: review_shows({**INITIAL_REVIEW, **INITIAL_INPUTS}), 20)
    time.sleep(0.5)
    panel = Screen(display, shots and os.path.join(shots, "scaled_panel.png"))
    # The one-pixel outline of a flat button (Avsluta at 256, 552, 129 x 33): two whole
    # device pixels, pure white, nothing blurred on either side.
    left, top = x + scale * 256, y + scale * 552
    for px in range(left + 10, left + scale * 129 - 10, 7):
        column = [panel.pixel(px, top + d) for d in (-1, 0, 1, 2)]
        check(column == [(0, 0, 0), WHITE, WHITE, (0, 0, 0)],
              f"button outline at column {px}: {column}")

    # Längd 4 s, typed at the edit's place in the design scaled by two.
    app.click(x + scale * (328 + 80), y + scale * (472 + 12))
    app.key("ctrl+a")
    app.type("4")
    wait_for("Längd 4", lambda: review_shows({"Längd [s]:": "4"}), 5)
    app.click(x + scale * (112 + 64), y + scale * (552 + 16))
    wait_for("full screen", lambda: app.geometry(window) == (0, 0, width, height), 10)
    frame, rows, ticks = expected_last_frame(args.expected_frame, width, height, "4")
    check(len(rows) == width, f"the model computed {len(rows)} columns, not {width}")
    if shots:
        time.sleep(1.5)
        Screen(display, os.path.join(shots, "scaled_run.png"))
    end = wait_for("the end of the run", lambda: run_ended(display, scale), 60, interval=0.5)
    check_last_frame(end, rows, ticks, scale)
    if shots:
        Screen(display, os.path.join(shots, "scaled_end.png"))

    app.key("Escape")
    wait_for("the review after Esc", lambda: review_shows(INITIAL_REVIEW), 10)
    app.click(scale * (256 + 64), scale * (552 + 16))
    code = app.process.wait(timeout=10)
    check(code == 0, f"exit code {code}")


ENVELOPE, YELLOW, CYAN = (0xA0, 0xA0, 0xA4), (0xFF, 0xFF, 0x00), (0x00, 0xFF, 0xFF)
# The teaching views' places at scale 1: lines of text from (8, 22) on, the markers'
# strokes (2 wide, 24 long) from rows 22 and 52.
INFO_LINE, TIME_LINE = (8, 22, 420, 41), (8, 43, 420, 62)
PHASE_TOP, GROUP_TOP, MARKER_LENGTH = 22, 52, 24


def expected_teaching_frames(tool, width, height, length="40"):
    """Frame -> (real, upper, lower, (phase, group)) for every frame playback shows."""
    out = subprocess.run([tool, str(width), str(height), length], check=True,
                         capture_output=True, text=True).stdout
    frames, current = {}, None
    for line in out.splitlines():
        key, _, rest = line.partition(" ")
        if key == "frame":
            current = int(rest)
            frames[current] = {}
        elif key in ("real", "upper", "lower", "markers"):
            frames[current][key] = [int(v) for v in rest.split()]
    return frames


def region_has(shot, box, colour):
    left, top, right, bottom = box
    return any(shot.pixel(x, y) == colour for x in range(left, right) for y in range(top, bottom))


def real_curve_misses(shot, rows):
    return sum(1 for i in range(1, len(rows) - 1)
               if 0 <= rows[i] < shot.height and shot.pixel(i, rows[i]) != WHITE)


def shown_teaching_frame(shot, frames):
    """The frame whose real part the screenshot shows, found by its curve."""
    best = min(frames, key=lambda j: real_curve_misses(shot, frames[j]["real"]))
    return best if real_curve_misses(shot, frames[best]["real"]) == 0 else None


# The markers' second cue: v_f a hollow mark over a dashed stroke, v_g a filled mark
# over a solid one (all in pixels at scale 1).
MARK_SIDE, MARK_OUTLINE, DASH, DASH_GAP = 8, 2, 4, 3


def marked_phase_row(row):
    """The colour of v_f's marker on its column, row rows below its top: the mark's
    outline or hole, then dashes."""
    if row < MARK_SIDE:
        return (0, 0, 0) if MARK_OUTLINE <= row < MARK_SIDE - MARK_OUTLINE else YELLOW
    return YELLOW if (row - MARK_SIDE) % (DASH + DASH_GAP) < DASH else (0, 0, 0)


def check_teaching_frame(shot, frame):
    """The real part inside its envelope, both markers on their columns."""
    wrong = []
    real, upper, lower = frame["real"], frame["upper"], frame["lower"]
    for i in range(1, len(real) - 1):
        for rows, colours in ((real, (WHITE,)), (upper, (ENVELOPE, WHITE)), (lower, (ENVELOPE, WHITE))):
            y = rows[i]
            if 0 <= y < shot.height and shot.pixel(i, y) not in colours:
                wrong.append(f"({i}, {y}) is {shot.pixel(i, y)}")
    phase, group = frame["markers"]
    for column, top, colour in ((phase, PHASE_TOP, YELLOW), (group, GROUP_TOP, CYAN)):
        for y in range(top, top + MARKER_LENGTH):
            expected = colour if colour == CYAN else marked_phase_row(y - top)
            if shot.pixel(column, y) != expected:
                wrong.append(f"marker ({column}, {y}) is {shot.pixel(column, y)}")
    check(not wrong, "the real part differs from the model: " + "; ".join(wrong[:8]))
    check(region_has(shot, INFO_LINE, YELLOW) and region_has(shot, INFO_LINE, CYAN),
          "no information line with v_f and v_g")
    check(region_has(shot, TIME_LINE, WHITE), "no line with the frame, time and speed")


def differing_box(a, b):
    """The bounding box (left, top, right, bottom) of the pixels in which two shots differ."""
    xs, ys = [], []
    for y in range(a.height):
        row_a = a.data[y * a.width * 3:(y + 1) * a.width * 3]
        row_b = b.data[y * b.width * 3:(y + 1) * b.width * 3]
        if row_a != row_b:
            ys.append(y)
            xs.extend(x for x in range(a.width) if row_a[x * 3:x * 3 + 3] != row_b[x * 3:x * 3 + 3])
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if ys else None


def run_teaching(args, app, display, shots):
    """A default run driven by the keys: R shows the real part, M the markers, Right holds
    and steps a frame, Up doubles the speed; all checked against the model on screen."""
    window = wait_for("the window", app.window, 20)
    x, y, w, h = wait_for("the window's size", lambda: (
        lambda g: g if g[2] == 1126 else None)(app.geometry(window)), 10)
    wait_for("the initial review", lambda: review_shows(INITIAL_REVIEW), 20)
    frames = expected_teaching_frames(args.expected_teaching, SCREEN_W, SCREEN_H)
    check(len(frames) == 239, f"{len(frames)} frames to show, not 239")
    app.click(x + 112 + 64, y + 552 + 16)
    wait_for("full screen", lambda: app.geometry(window) == (0, 0, SCREEN_W, SCREEN_H), 10)
    # Playing: the screen changes from frame to frame.
    first = wait_for("the first frames", lambda: (
        lambda shot: shot if shot.pixel(0, 0) == GRAY else None)(Screen(display)), 30)
    wait_for("playback", lambda: not Screen(display).same_as(first), 10)

    app.key("r")
    app.key("m")
    app.key("Right")
    time.sleep(0.5)
    held = Screen(display)
    time.sleep(0.5)
    check(Screen(display).same_as(held), "Right did not hold the run")
    app.key("Up")
    time.sleep(0.5)
    faster = Screen(display, shots and os.path.join(shots, "teaching.png"))
    box = differing_box(held, faster)
    check(box is not None, "Up changed nothing on the screen")
    check(TIME_LINE[0] <= box[0] and box[2] <= TIME_LINE[2] and TIME_LINE[1] <= box[1] and box[3] <= TIME_LINE[3],
          f"Up changed the screen outside the line with the speed: {box}")
    shown = shown_teaching_frame(faster, frames)
    check(shown is not None, "the screen shows the real part of no frame of the run")
    check_teaching_frame(faster, frames[shown])

    # One more step: exactly the next frame, still held.
    app.key("Right")
    time.sleep(0.5)
    after = Screen(display)
    check(real_curve_misses(after, frames[shown + 1]["real"]) == 0, f"Right did not show frame {shown + 1}")
    check_teaching_frame(after, frames[shown + 1])

    # Space resumes and holds as Pause does.
    app.key("space")
    wait_for("playback after Space", lambda: not Screen(display).same_as(after), 10)
    app.key("space")
    time.sleep(0.5)
    held = Screen(display)
    time.sleep(0.5)
    check(Screen(display).same_as(held), "Space did not hold the run")

    # The control bar: not there while the mouse has not moved since the click on the
    # start button; there after a move; gone after three seconds without one.
    bar = (4, SCREEN_H - 40)
    check(held.pixel(*bar) == (0, 0, 0), "the control bar is shown without a move of the mouse")
    app.xdotool("mousemove", "--sync", "700", "400")
    app.xdotool("mousemove", "--sync", "720", "420")
    wait_for("the control bar", lambda: Screen(display).pixel(*bar) == (0x20, 0x20, 0x20), 5)
    wait_for("the control bar to hide", lambda: Screen(display).pixel(*bar) == (0, 0, 0), 8)

    app.key("Escape")
    wait_for("the panel", lambda: Screen(display).pixel(112, 552) == WHITE, 10)
    app.click(256 + 64, 552 + 16)
    code = app.process.wait(timeout=10)
    check(code == 0, f"exit code {code}")


YELLOW, CYAN = (0xFF, 0xFF, 0x00), (0x00, 0xFF, 0xFF)


def solid_columns(shot, colour, top=200, bottom=900):
    """The columns that are the colour all the way from top to bottom."""
    return [x for x in range(shot.width)
            if all(shot.pixel(x, y) == colour for y in range(top, bottom, 7))]


def dashed_columns(shot, colour, top=200, bottom=900):
    """The columns that are the colour in dashes: 8 rows on, 6 off."""
    found = []
    for x in range(shot.width):
        on = [shot.pixel(x, y) == colour for y in range(top, bottom)]
        if 0.45 < sum(on) / len(on) < 0.7 and not all(on[i] for i in range(0, len(on), 7)):
            found.append(x)
    return found


def run_predict(args, app, display, shots):
    """A default run, quadratic: P asks, the class moves the predictions with the keys,
    Enter plays to the time asked about and holds with the answers beside them."""
    window = wait_for("the window", app.window, 20)
    x, y, w, h = wait_for("the window's size", lambda: (
        lambda g: g if g[2] == 1126 else None)(app.geometry(window)), 10)
    wait_for("the initial review", lambda: review_shows(INITIAL_REVIEW), 20)
    app.click(x + 112 + 64, y + 552 + 16)
    wait_for("full screen", lambda: app.geometry(window) == (0, 0, SCREEN_W, SCREEN_H), 10)
    first = wait_for("the first frames", lambda: (
        lambda shot: shot if shot.pixel(0, 0) == GRAY else None)(Screen(display)), 30)
    wait_for("playback", lambda: not Screen(display).same_as(first), 10)
    time.sleep(1.5)
    app.key("p")
    time.sleep(0.5)
    asked = Screen(display, shots and os.path.join(shots, "predict-asked.png"))
    time.sleep(0.5)
    check(Screen(display).same_as(asked), "P did not hold the run")
    check(len(dashed_columns(asked, CYAN)) >= 2, "no dashed edges of the packet")
    # A short time ahead, so that the crest stays on the screen; the predictions moved.
    for _ in range(4):
        app.key("shift+Down")
    for _ in range(6):
        app.key("shift+Left")
    for _ in range(3):
        app.key("bracketleft")
    time.sleep(0.5)
    app.key("Return")
    time.sleep(3)
    seen = Screen(display, shots and os.path.join(shots, "predict.png"))
    time.sleep(0.5)
    check(Screen(display).same_as(seen), "the run did not hold at the time asked about")
    check(len(solid_columns(seen, YELLOW)) >= 1, "no solid line where the crest stands")
    check(len(dashed_columns(seen, YELLOW)) >= 1, "no dashed line of the crest's prediction")
    check(len(solid_columns(seen, CYAN)) >= 2, "no solid edges of the packet's width")
    check(len(dashed_columns(seen, CYAN)) >= 2, "no dashed edges of the prediction")
    # Esc leaves the prediction and keeps the run held; a second Esc goes to the panel.
    app.key("Escape")
    time.sleep(0.5)
    left = Screen(display)
    check(not solid_columns(left, YELLOW) and left.pixel(112, 552) != WHITE, "Esc did not leave the prediction")
    app.key("Escape")
    wait_for("the panel", lambda: Screen(display).pixel(112, 552) == WHITE, 10)


def split(shot):
    """Whether the screen is split in two runs: the frame lines of both halves meet in the
    middle, at the left edge where no curve is drawn."""
    return shot.pixel(0, SCREEN_H // 2 - 1) == GRAY and shot.pixel(0, SCREEN_H // 2) == GRAY


def run_views(args, app, display, shots):
    """The pairs Vy and Jämför on the panel, then V, J and the control bar's button during
    the run: the screen splits for the twin and joins again, the run goes on."""
    window = wait_for("the window", app.window, 20)
    wait_for("the initial review", lambda: review_shows(INITIAL_REVIEW), 20)
    names = ("Vy: Står still", "Jämför: Utan dispersion")
    controls = wait_for("the pairs over the accessibility bus", lambda: (
        lambda found: found if all(name in found for name in names) else None)(accessible_objects()), 10)
    for name in names:
        x, y, w, h = extents(controls[name])
        app.click(x + w // 2, y + h // 2)
    wx, wy, _, _ = app.geometry(window)
    app.click(wx + 112 + 64, wy + 552 + 16)
    wait_for("full screen", lambda: app.geometry(window) == (0, 0, SCREEN_W, SCREEN_H), 10)
    first = wait_for("the split run", lambda: (
        lambda shot: shot if split(shot) else None)(Screen(display)), 30, interval=0.5)
    wait_for("the split run playing", lambda: not Screen(display).same_as(first), 10)
    if shots:
        Screen(display, os.path.join(shots, "views-lab-twin.png"))
    app.key("j")
    wait_for("one run after J", lambda: not split(Screen(display)), 30, interval=0.5)
    app.key("v")
    time.sleep(1)
    one = Screen(display)
    check(not split(one), "V brought the twin back")
    wait_for("the run playing after V", lambda: not Screen(display).same_as(one), 10)
    # The control bar's button brings the twin back.
    app.xdotool("mousemove", "--sync", "600", "500")
    app.xdotool("mousemove", "--sync", "640", "520")
    bar = wait_for("the control bar's Jämför", lambda: (
        lambda found: found.get("Jämför utan dispersion av / på"))(accessible_objects()), 10)
    x, y, w, h = extents(bar)
    app.click(x + w // 2, y + h // 2)
    wait_for("the split run after the bar's button", lambda: split(Screen(display)), 30, interval=0.5)
    app.key("Escape")
    wait_for("the panel", lambda: Screen(display).pixel(112, 552) == WHITE, 10)
    app.click(256 + 64, 552 + 16)
    code = app.process.wait(timeout=10)
    check(code == 0, f"exit code {code}")


# Each example: its button, a review field it sets, and what the graph reads out at k0.
EXAMPLES = [
    ("Exempel: Ljus i vakuum", {REVIEW + "Vinkelfrekvens: Min": "3,29772E15"}, ("1,175E7", "2,99792E8", "2,99792E8")),
    ("Exempel: Elektron", {REVIEW + "Vinkelfrekvens: Min": "5,78838E13"}, ("1,25E9", "72354,8", "144710")),
    ("Exempel: Havsvågor", {REVIEW + "Vinkelfrekvens: Min": "0,939628"}, ("0,11", "9,44361", "4,72181")),
    ("Exempel: Kapillärvågor", {REVIEW + "Vinkelfrekvens: Min": "1402,96"}, ("3300", "0,490479", "0,735719")),
]


def run_examples(args, app, display, shots):
    """Each worked example from its button: the review and the graph follow, the run
    starts full screen and plays with its packet in the middle of the view, Esc returns."""
    window = wait_for("the window", app.window, 20)
    wait_for("the initial review", lambda: review_shows(INITIAL_REVIEW), 20)
    controls = wait_for("the example buttons over the accessibility bus", lambda: (
        lambda found: found if all(name in found for name, _, _ in EXAMPLES) else None)(
        accessible_objects()), 10)
    for name, review, (k0, phase, group) in EXAMPLES:
        x, y, w, h = extents(controls[name])
        app.click(x + w // 2, y + h // 2)
        wait_for(f"the review of {name}", lambda: review_shows(review), 10)
        wait_for(f"the graph of {name}", lambda: graph_says(k0, phase, group), 10)
        wx, wy, _, _ = app.geometry(window)
        app.click(wx + 112 + 64, wy + 552 + 16)
        wait_for("full screen", lambda: app.geometry(window) == (0, 0, SCREEN_W, SCREEN_H), 10)
        first = wait_for(f"the run of {name}", lambda: (
            lambda shot: shot if any(shot.pixel(SCREEN_W // 2, py) == WHITE
                                     for py in range(SCREEN_H // 6, SCREEN_H * 5 // 6)) else None)(
            Screen(display)), 30, interval=0.5)
        wait_for(f"the run of {name} playing", lambda: not Screen(display).same_as(first), 5)
        if shots:
            Screen(display, os.path.join(shots, "example_" + name.split(": ")[1].replace(" ", "_") + ".png"))
        app.key("Escape")
        wait_for("the panel", lambda: Screen(display).pixel(112, 552) == WHITE, 10)
    app.click(256 + 64, 552 + 16)
    code = app.process.wait(timeout=10)
    check(code == 0, f"exit code {code}")


# Today's Swedish panel on this screen, before the language pair was added to it.
SWEDISH_PANEL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "panel-sv-1280x1024.png")
# The language pair's row, in the panel's coordinates: left, top, right, bottom.
LANGUAGE_ROW = (725, 21, 1108, 51)
# The pairs Vy and Jämför, in a row under the start button, added after it.
RUN_CHOICES = (108, 588, 670, 620)
# Added since: the theme, size and axes rows with their reset right of the edits, and
# the graph's plot, whose chord (v_f) is dashed.
RUN_LOOK_ROWS = (504, 436, 722, 562)
GRAPH_PLOT = (760, 416, 1104, 500)


def differing_outside(shot, reference, window_x, window_y, *skip):
    """The pixels where two screenshots differ, outside the boxes skip of the panel."""
    differing = []
    for y in range(shot.height):
        row_start = y * shot.width * 3
        if shot.data[row_start:row_start + shot.width * 3] == reference.data[row_start:row_start + shot.width * 3]:
            continue
        for x in range(shot.width):
            if shot.pixel(x, y) != reference.pixel(x, y) and not any(
                    window_x + left <= x < window_x + right and window_y + top <= y < window_y + bottom
                    for left, top, right, bottom in skip):
                differing.append((x, y))
    return differing


def run_languages(args, app, display, shots):
    """Swedish by default, pixel for pixel today's panel but for the language pair;
    English at a click, a run in English, the choice remembered at the next start, and
    --language for one start only."""
    window = wait_for("the window", app.window, 20)
    wait_for("the initial review", lambda: review_shows(INITIAL_REVIEW), 20)
    time.sleep(0.5)
    x, y, _, _ = app.geometry(window)
    reference = Screen(display, picture=SWEDISH_PANEL)
    swedish = Screen(display, shots and os.path.join(shots, "panel_sv.png"))
    wrong = differing_outside(swedish, reference, x, y, LANGUAGE_ROW, RUN_CHOICES, RUN_LOOK_ROWS, GRAPH_PLOT)
    check(not wrong, f"the Swedish panel differs from today's at {len(wrong)} pixels, first {wrong[:5]}")

    controls = wait_for("the language pair", lambda: (
        lambda found: found if "Språk: English" in found else None)(accessible_objects()), 10)
    bx, by, bw, bh = extents(controls["Språk: English"])
    app.click(bx + bw // 2, by + bh // 2)
    english_review = {"Parameter review, Period: Min": "0,174533", "Parameter review, Wave number: Max": "7",
                      "Number of waves:": "50", "Frame rate [1/s]:": "6"}
    wait_for("the panel in English", lambda: review_shows(english_review), 10)
    graph = wait_for("the graph in English", lambda: accessible_objects().get("Dispersion graph"), 10)
    check(graph.description == "At the wave number k0 = 6,5 the phase velocity is 6,5 and the group velocity 13.",
          f"the graph says {graph.description!r}")
    time.sleep(0.5)
    Screen(display, shots and os.path.join(shots, "panel_en.png"))

    # A run in English with its key box: computed, played, back on Esc.
    app.click(x + 112 + 64, y + 552 + 16)
    wait_for("full screen", lambda: app.geometry(window) == (0, 0, SCREEN_W, SCREEN_H), 10)
    first = wait_for("the run", lambda: (lambda shot: shot if shot.pixel(SCREEN_W // 2, 100) != WHITE else None)(
        Screen(display)), 30, interval=0.5)
    app.key("F1")
    wait_for("the key box", lambda: not Screen(display).same_as(first), 5)
    time.sleep(0.5)
    Screen(display, shots and os.path.join(shots, "run_en.png"))
    app.key("Escape")
    wait_for("the panel", lambda: Screen(display).pixel(112, 552) == WHITE, 10)
    app.click(256 + 64, 552 + 16)
    check(app.process.wait(timeout=10) == 0, "exit code after Quit")

    # Remembered: the next start speaks English; --language sv speaks Swedish for one
    # start and leaves the remembered English be.
    for options, name in (([], "Language: English"), (["--language", "sv"], "Språk: Svenska"),
                          ([], "Language: English")):
        again = App(args.binary, display, app.env, *options)
        try:
            wait_for(f"{name} checked after a start with {options}", lambda: (
                lambda found: found.get(name) is not None and
                found[name].getState().contains(pyatspi.STATE_CHECKED))(accessible_objects()), 20)
        finally:
            again.process.kill()
            again.process.wait()


# A lesson of three runs, each with a review field that tells it from the others; the
# third, which plays, as long as the default run.
LESSON = """format = "1.0"
title = "Tre"
[[run]]
title = "Kvadratisk"
duration = "2"
[[run]]
title = "Gauss"
kmin = "6.5"
duration = "2"
amplitudes = "gauss"
[[run]]
title = "Linjär"
note = "Formen består."
kmin = "5.5"
prop = "2.5"
dispersion = "linear"
"""
COUNTER = "Körning i lektionen"


def described(name):
    """The description of ondrova's accessible object of that name: what a label says."""
    for child in ondrova_accessibles():
        if child.name == name:
            return child.description
    return None


def run_lesson(args, app, display, shots):
    """ondrova FILE.ondrova: the lesson's first run on the panel; Ctrl+PageDown twice goes
    to the third, which plays full screen from the start button; Esc returns to it, and
    Ctrl+PageUp goes back to the second."""
    folder = tempfile.mkdtemp(prefix="ondrova-e2e-lesson-")
    lesson = os.path.join(folder, "tre.ondrova")
    with open(lesson, "w", encoding="utf-8") as f:
        f.write(LESSON)
    # The same program, started as a double click in the file manager starts it.
    app.process.kill()
    app.process.wait()
    app.process = subprocess.Popen([args.binary, lesson], env=app.env)
    window = wait_for("the window", app.window, 20)
    wait_for("the lesson's first run", lambda: described(COUNTER) == "1 / 3", 20)
    check(review_shows(INITIAL_REVIEW), "the first run is not the initial texts' review")
    for _ in range(2):
        app.key("ctrl+Next")
    wait_for("the third run", lambda: described(COUNTER) == "3 / 3", 10)
    wait_for("the third run's review", lambda: review_shows({REVIEW + "Vinkelfrekvens: Min": "13,75"}), 10)
    check(described("Körningens titel") == "Linjär", "the run's title is not shown")
    if shots:
        Screen(display, os.path.join(shots, "lesson_panel.png"))
    wx, wy, _, _ = app.geometry(window)
    app.click(wx + 112 + 64, wy + 552 + 16)
    wait_for("full screen", lambda: app.geometry(window) == (0, 0, SCREEN_W, SCREEN_H), 10)
    first = wait_for("the third run", lambda: (
        lambda shot: shot if any(shot.pixel(SCREEN_W // 2, py) == WHITE
                                 for py in range(SCREEN_H // 6, SCREEN_H * 5 // 6)) else None)(
        Screen(display)), 30, interval=0.5)
    wait_for("the third run playing", lambda: not Screen(display).same_as(first), 5)
    app.key("Escape")
    wait_for("the panel", lambda: Screen(display).pixel(112, 552) == WHITE, 10)
    check(described(COUNTER) == "3 / 3", "back on the panel, the third run is not shown")
    app.key("ctrl+Prior")
    wait_for("the second run", lambda: described(COUNTER) == "2 / 3", 10)
    wait_for("the second run's review", lambda: review_shows({REVIEW + "Vågtal: Min": "6,5"}), 10)
    wx, wy, _, _ = app.geometry(window)
    app.click(wx + 256 + 64, wy + 552 + 16)
    code = app.process.wait(timeout=10)
    check(code == 0, f"exit code {code}")


STRIP_FILL = (0x20, 0x20, 0x20)


def run_live(args, app, display, shots):
    """A default run on a 1920 x 1080 screen: K opens the live controls at the top, Tab and
    Right widen the band, and the held packet changes without leaving full screen; Esc
    shows the panel with the new Min and Max."""
    width, height = 1920, 1080
    window = wait_for("the window", app.window, 20)
    x, y, w, h = wait_for("the window's size", lambda: (
        lambda g: g if g[2] == 1126 else None)(app.geometry(window)), 10)
    wait_for("the initial review", lambda: review_shows(INITIAL_REVIEW), 20)
    app.click(x + 112 + 64, y + 552 + 16)
    wait_for("full screen", lambda: app.geometry(window) == (0, 0, width, height), 10)
    first = wait_for("the first frames", lambda: (
        lambda shot: shot if shot.pixel(0, 0) == GRAY else None)(Screen(display)), 30)
    wait_for("playback", lambda: not Screen(display).same_as(first), 10)

    # Held, so that only the change can change the packet.
    app.key("space")
    time.sleep(0.5)
    app.key("k")
    strip = (width // 2, 8)
    wait_for("the live controls", lambda: Screen(display).pixel(*strip) == STRIP_FILL, 10)
    time.sleep(0.5)
    held = Screen(display)
    app.key("Tab")  # from the band's centre to its width
    for _ in range(5):
        app.key("Right")
    wait_for("the new packet", lambda: (
        lambda box: box is not None and box[3] > 120)(differing_box(held, Screen(display))), 10)
    time.sleep(0.5)
    after = Screen(display, shots and os.path.join(shots, "live.png"))
    box = differing_box(held, after)
    check(box is not None and box[3] > 120, f"the packet below the controls did not change: {box}")
    check(app.geometry(window) == (0, 0, width, height), "the change left full screen")
    check(after.pixel(*strip) == STRIP_FILL, "the live controls closed")
    time.sleep(0.5)
    check(Screen(display).same_as(after), "the held run went on playing after the change")

    app.key("Escape")
    wait_for("the panel with the new band", lambda: review_shows(
        {"Vågtal: Min": "5,75", "Vågtal: Max": "7,25", REVIEW + "Vågtal: Min": "5,75"}), 10)
    app.click(256 + 64, 552 + 16)
    code = app.process.wait(timeout=10)
    check(code == 0, f"exit code {code}")


def click_named(app, name, timeout=10):
    """A click in the middle of ondrova's control of that accessible name."""
    controls = wait_for(name, lambda: (lambda found: found if name in found else None)(accessible_objects()), timeout)
    bx, by, bw, bh = extents(controls[name])
    app.click(bx + bw // 2, by + bh // 2)


def checked(*names):
    found = accessible_objects()
    return all(found.get(n) is not None and found[n].getState().contains(pyatspi.STATE_CHECKED) for n in names)


def count_colour(shot, colour, box=None):
    """The pixels of that colour on the screen, or in the box (left, top, width, height)."""
    left, top, width, height = box or (0, 0, shot.width, shot.height)
    triple = bytes(colour)
    count = 0
    for y in range(top, top + height):
        row = shot.data[(y * shot.width + left) * 3:(y * shot.width + left + width) * 3]
        count += sum(1 for i in range(0, len(row), 3) if row[i:i + 3] == triple)
    return count


LIGHT_RED, LIGHT_BLUE, BLACK = (0xCC, 0x33, 0x11), (0x00, 0x77, 0xBB), (0, 0, 0)


def run_themes(args, app, display, shots):
    """Tema: Ljust on the panel makes the panel and the run dark on white; the real part
    with its markers at x2 shows v_f red and v_g blue; all of it remembered at the next
    start, and --theme dark for one start only."""
    window = wait_for("the window", app.window, 20)
    wait_for("the initial review", lambda: review_shows(INITIAL_REVIEW), 20)
    x, y, w, h = app.geometry(window)
    time.sleep(0.5)
    check(Screen(display).pixel(x + 4, y + 4) == BLACK, "the panel starts dark")
    click_named(app, "Tema: Ljust")
    wait_for("the light panel", lambda: Screen(display).pixel(x + 4, y + 4) == WHITE, 10)
    click_named(app, "Storlek: ×2")
    click_named(app, "Markörer: På")
    click_named(app, "Visa: Realdel")
    wait_for("x2, the markers and the real part chosen",
             lambda: checked("Tema: Ljust", "Storlek: ×2", "Markörer: På", "Visa: Realdel"), 10)
    time.sleep(0.5)
    panel = Screen(display, shots and os.path.join(shots, "light_panel.png"))
    check(count_colour(panel, BLACK, (x, y, w, h)) > 2000, "the light panel's texts are dark")
    check(count_colour(panel, WHITE, (x, y, w, h)) > w * h * 3 // 4, "the light panel is white")

    click_named(app, "Påbörja simulation")
    wait_for("full screen", lambda: app.geometry(window) == (0, 0, THEMES_W, THEMES_H), 10)
    run = wait_for("the light run with both markers", lambda: (
        lambda shot: shot if count_colour(shot, LIGHT_RED) > 50 and count_colour(shot, LIGHT_BLUE) > 50 else None)(
        Screen(display)), 30, interval=0.5)
    check(count_colour(run, WHITE) > run.width * run.height * 3 // 4, "the light run is white")
    check(count_colour(run, BLACK) > 1000, "the light run's curve and texts are black")
    check(count_colour(run, (0xFF, 0xFF, 0x00)) == 0 and count_colour(run, (0x00, 0xFF, 0xFF)) == 0,
          "no yellow or cyan on white")
    time.sleep(1.5)
    Screen(display, shots and os.path.join(shots, "light_run.png"))
    app.key("Escape")
    # The start button's outline, dark on the light panel.
    wait_for("the panel", lambda: Screen(display).pixel(112, 552) == BLACK, 10)
    app.click(256 + 64, 552 + 16)
    check(app.process.wait(timeout=10) == 0, "exit code after Quit")

    # Remembered at the next start; --theme dark for one start, which leaves it be.
    for options, names, background in (([], ("Tema: Ljust", "Storlek: ×2", "Markörer: På", "Visa: Realdel"), WHITE),
                                        (["--theme", "dark"], ("Tema: Mörkt", "Storlek: ×2"), BLACK),
                                        ([], ("Tema: Ljust",), WHITE)):
        again = App(args.binary, display, app.env, *options)
        try:
            wait_for(f"{names} checked after a start with {options}", lambda: checked(*names), 20)
            w = wait_for("the window", again.window, 10)
            wx, wy, _, _ = again.geometry(w)
            wait_for(f"the panel's background after a start with {options}",
                     lambda: Screen(display).pixel(wx + 4, wy + 4) == background, 10)
        finally:
            again.process.kill()
            again.process.wait()


THEMES_W, THEMES_H = 1920, 1080


SCENARIOS = {
    # name: (screen width, height, extra environment, test)
    "default": (SCREEN_W, SCREEN_H, {}, run_default),
    "small": (1024, 768, {}, run_small),
    "scaled": (2560, 1600, {"QT_SCALE_FACTOR": "2"}, run_scaled),
    "teaching": (SCREEN_W, SCREEN_H, {}, run_teaching),
    "predict": (SCREEN_W, SCREEN_H, {}, run_predict),
    "examples": (SCREEN_W, SCREEN_H, {}, run_examples),
    "languages": (SCREEN_W, SCREEN_H, {}, run_languages),
    "lesson": (SCREEN_W, SCREEN_H, {}, run_lesson),
    "live": (1920, 1080, {}, run_live),
    "views": (SCREEN_W, SCREEN_H, {}, run_views),
    "themes": (THEMES_W, THEMES_H, {}, run_themes),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--expected-frame", required=True)
    parser.add_argument("--expected-teaching", default="")
    parser.add_argument("--screenshots", default="")
    parser.add_argument("--scenario", choices=sorted(SCENARIOS), default="default")
    args = parser.parse_args()
    width, height, extra_env, test = SCENARIOS[args.scenario]

    # Xvfb picks a free display itself and writes its number to the pipe.
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                             f"{width}x{height}x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        display = ":" + numbers.readline().strip()
    app = None
    try:
        # The user's settings are the test's own: nothing remembered at the start.
        settings = tempfile.mkdtemp(prefix="ondrova-e2e-settings-")
        env = {**os.environ, "DISPLAY": display, "QT_QPA_PLATFORM": "xcb",
               "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1",
               "LC_ALL": "sv_SE.UTF-8", "LANG": "sv_SE.UTF-8", "XDG_CONFIG_HOME": settings, **extra_env}
        wait_for("the X server", lambda: subprocess.run(
            ["xdpyinfo", "-display", display], capture_output=True).returncode == 0, 10)
        app = App(args.binary, display, env)
        app.env = env
        test(args, app, display, args.screenshots)
        app = None
        print(f"e2e {args.scenario}: 1 passed, 0 failed")
        return 0
    except Failure as failure:
        print(f"e2e {args.scenario}: {failure}", file=sys.stderr)
        print(f"e2e {args.scenario}: 0 passed, 1 failed")
        return 1
    finally:
        if app is not None:
            app.process.kill()
        xvfb.terminate()


if __name__ == "__main__":
    sys.exit(main())
