"""The details window on a real X server: opened by Ctrl+I, it follows picking (the screen's
color under the pointer, read back from its hex and oklch() fields), Ctrl+8 puts the exact
oklch() text on the clipboard, and choosing the nearest entry shows that entry's palette and
cell in the main window; it opens beside the main window and Esc closes it. Every effect is
waited for with a deadline."""

import subprocess

import pyatspi

from atspi_support import (application, control, descendants, fail, focus_window, key, text_of,
                           wait_for)

# The screen's colors, and what the window must write for them.
FIRST = "#3366CC"
SECOND = "#FFD000"
SECOND_OKLCH = "oklch(0.873 0.17861 92.226)"
NEAREST = "Gold (Access test, #FFD700, "  # run_on_atspi.sh's palette, its fourth entry

app = application()
frame = control(app, "frame", "Hueglass")
chooser = control(frame, "combo box")
grid = control(frame, "table", "Palette colors")
hex_field = control(frame, "text", "HEX")
pick = control(frame, "check box", "Pick the screen color")


def details_window():
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if (window is not None and window.name == "Color Details"
                and window.getState().contains(pyatspi.STATE_SHOWING)):
            return window
    return None


def shows(field, text):
    return lambda: text_of(field) == text


def clipboard():
    done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                          text=True, check=False)
    return done.stdout if done.returncode == 0 else None


def x_window(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                           capture_output=True, text=True, check=False)
    return found.stdout.split()[0] if found.stdout.split() else None


subprocess.run(["xsetroot", "-solid", FIRST], check=True)
focus_window()
key("ctrl+i")
details = wait_for("the details window after Ctrl+I", details_window)
hex_text = control(details, "text", "hex")
oklch_text = control(details, "text", "oklch()")
nearest = control(details, "list", "Nearest in your palettes")


def nearest_name():
    for node in descendants(details):
        if node.getRoleName() == "label" and node.description == "Nearest name":
            return node
    return None


name = wait_for("the nearest name's label", nearest_name)

# Beside the main window, not over it.
mx, my, mw, mh = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
dx, dy, dw, dh = details.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
if dx < mx + mw and mx < dx + dw and dy < my + mh and my < dy + dh:
    fail("the details window %r lies over the main window %r" % ((dx, dy, dw, dh),
                                                                 (mx, my, mw, mh)))
# The library's index is built after the window has loaded it.
wait_for("the nearest entries listed", lambda: nearest.childCount > 0, 30)

# Picking: F12 in the main window, the pointer over the root window, away from both windows.
focus_window()
key("F12")
wait_for("picking", lambda: pick.getState().contains(pyatspi.STATE_CHECKED))
subprocess.run(["xdotool", "mousemove", "--sync", "1010", "750"], check=True)
wait_for("the details window showing " + FIRST, shows(hex_text, FIRST))
subprocess.run(["xsetroot", "-solid", SECOND], check=True)
wait_for("the details window following to " + SECOND, shows(hex_text, SECOND))
wait_for("its oklch() " + SECOND_OKLCH, shows(oklch_text, SECOND_OKLCH))
wait_for("its nearest name read as the label's name", lambda: name.name.startswith(NEAREST))
key("F12")
wait_for("picking stopped", lambda: not pick.getState().contains(pyatspi.STATE_CHECKED))
if text_of(hex_field) != SECOND:
    fail("the main window shows %s after picking %s" % (text_of(hex_field), SECOND))

# Ctrl+8 copies oklch() as the field shows it.
subprocess.run(["xdotool", "windowfocus", "--sync", x_window("Color Details")], check=True)
key("ctrl+8")
wait_for("oklch() on the clipboard", lambda: clipboard() == SECOND_OKLCH)

# The nearest entry, chosen with a click and Enter: its palette and its cell in the main window.
first = wait_for("the nearest entry", lambda: nearest.getChildAtIndex(0))
if not first.name.startswith(NEAREST):
    fail("the nearest entry is %r" % first.name)
x, y, width, height = first.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
subprocess.run(["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2),
                "click", "1"], check=True)
wait_for("the entry selected", lambda: first.getState().contains(pyatspi.STATE_SELECTED))
key("Return")
wait_for("its palette chosen in the main window", lambda: chooser.name == "Access test")
cell = wait_for("its cell", lambda: grid.queryTable().getAccessibleAt(0, 3))
wait_for("its cell current", lambda: cell.getState().contains(pyatspi.STATE_SELECTED))
wait_for("its color in the main window", shows(hex_field, "#FFD700"))
# Esc closes it, as it closes the colors window.
subprocess.run(["xdotool", "windowfocus", "--sync", x_window("Color Details")], check=True)
key("Escape")
wait_for("the details window closed by Esc", lambda: details_window() is None)
print("details window: every step done")
