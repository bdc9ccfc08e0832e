#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velmoro2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the window on the X display and the session bus that it is given, listens through the
# at-spi registry for the events that a screen reader presents, and drives the window with
# xdotool: a hint, a digit that spoils the puzzle, "Risolvi", and "Apri". Prints the label that
# names each radio button's group ("group: BUTTON: LABEL"), a line for each notification of the
# window that comes into view ("announce: WORDS"), then "done".
# Usage: screenreader-events.py PROGRAM PUZZLE_FILE
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

program, puzzle = sys.argv[1], sys.argv[2]
process = None


def report(line):
    print(line, flush=True)


def on_showing(event):
    source = event.source
    try:
        if not event.detail1 or source.getRole() != pyatspi.ROLE_NOTIFICATION:
            return
        # The toolkit reports a new name without the name itself, so a name remembered from
        # before would be stale.
        source.clear_cache()
        report("announce: " + source.name)
    except GLib.Error:
        # Objects of dialogs that have closed since.
        pass


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True,
                          text=True).stdout.strip()


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == process.pid:
            return app
    return None


def find(node, role):
    found = []
    if node is None:
        return found
    if role is None or node.getRole() == role:
        found.append(node)
    for child in node:
        found.extend(find(child, role))
    return found


def named(name):
    for node in find(application(), None):
        if node.name == name:
            return node
    raise LookupError(name)


# Clicks the middle of the widget that the screen reader knows by that name, where it finds it.
def click(name):
    x, y, width, height = named(name).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(x + width // 2), str(y + height // 2), "click", "1")


def steps():
    # Each step runs once the events of the one before had time to arrive.
    xdotool("search", "--sync", "--onlyvisible", "--pid", str(process.pid), "--name", "^Velmoro2$")
    yield 1.5
    for radio in find(application(), pyatspi.ROLE_RADIO_BUTTON):
        for relation in radio.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                report("group: %s: %s" % (radio.name, relation.getTarget(0).name))
    click("riga 9, colonna 1")
    yield 0.5
    xdotool("key", "ctrl+h")
    yield 1.0
    # An 8 in the bottom-right cell, whose column has one already.
    click("riga 9, colonna 9")
    xdotool("type", "8")
    click("riga 1, colonna 2")
    yield 1.0
    click("Risolvi")
    yield 1.0
    # "Apri", with the puzzle file typed into its dialog.
    xdotool("key", "ctrl+o")
    xdotool("search", "--sync", "--onlyvisible", "--name", "^Apri un  sudoku$")
    yield 1.0
    xdotool("type", "--delay", "20", puzzle)
    xdotool("key", "Return")
    yield 1.5
    report("done")
    pyatspi.Registry.stop()


def run_steps(generator):
    try:
        delay = next(generator)
    except StopIteration:
        return False
    GLib.timeout_add(int(delay * 1000), run_steps, generator)
    return False


def start():
    global process
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    environment.pop("QT_QPA_PLATFORM", None)
    process = subprocess.Popen([program, puzzle], env=environment)
    GLib.timeout_add(1500, run_steps, steps())
    return False


pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
GLib.timeout_add(100, start)
GLib.timeout_add(60000, lambda: pyatspi.Registry.stop())
try:
    pyatspi.Registry.start()
finally:
    if process:
        process.kill()
        process.wait()
