"""What the accessibility tests share: the program as the AT-SPI registry shows it, its
controls by role and name, keys through xdotool, and waiting with a deadline."""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# The suite's deadline for a helper's start (tests/support/harness.sh exports it): here the
# registry, which the first look at the desktop starts.
START_SECONDS = float(os.environ["HUEGLASS_START_SECONDS"])


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def pump(seconds=0.0):
    """Lets the registry's events in for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(what, check, seconds=20.0):
    """Polls check() until it returns something true; fails after the deadline."""
    end = time.monotonic() + seconds
    while True:
        pump()
        try:
            value = check()
        except Exception:  # the tree changes under us: try again
            value = None
        if value:
            return value
        if time.monotonic() >= end:
            fail("timed out waiting for " + what)
        time.sleep(0.1)


def application():
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name.lower() == "hueglass":
                return app
        return None
    return wait_for("the program on the accessibility bus", find, START_SECONDS)


def descendants(root):
    found = []
    stack = [root]
    while stack:
        node = stack.pop()
        found.append(node)
        # A table's cells are many and are read through the table itself.
        if node.getRoleName() == "table":
            continue
        for i in range(node.childCount - 1, -1, -1):
            child = node.getChildAtIndex(i)
            if child is not None:
                stack.append(child)
    return found


def find(root, role, name=None, showing=True):
    for node in descendants(root):
        if node.getRoleName() != role or (name is not None and node.name != name):
            continue
        if showing and not node.getState().contains(pyatspi.STATE_SHOWING):
            continue
        return node
    return None


def control(root, role, name=None):
    return wait_for("a %s named %r" % (role, name), lambda: find(root, role, name))


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def key(*names):
    """Keys to the window that has the keyboard focus; never the pointer."""
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
        time.sleep(0.05)


def focused(root):
    for node in descendants(root):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def focus_window():
    subprocess.run(["xdotool", "windowfocus", "--sync", os.environ["HUEGLASS_WINDOW"]],
                   check=True)
