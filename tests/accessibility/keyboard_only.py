"""The program by keys alone, no pointer move or click: choose a palette, move to its last
cell with End, add that color to Favourites, remove it again with Delete, bring it back with
Ctrl+Z, open the colors window and take a cell there, start and stop picking. Every effect is read back from the
accessibility tree, with a deadline."""

import pyatspi

from atspi_support import (application, control, fail, find, focus_window, focused, key,
                           text_of, wait_for)

app = application()
frame = control(app, "frame", "Hueglass")
chooser = control(frame, "combo box")
grid = control(frame, "table", "Palette colors")
hex_field = control(frame, "text", "HEX")
status = control(frame, "status bar")
pick = control(frame, "check box", "Pick the screen color")


def has_focus(node):
    return lambda: node.getState().contains(pyatspi.STATE_FOCUSED)


def focused_name():
    node = focused(frame)
    return "%s %r" % (node.getRoleName(), node.name) if node else "nothing"


def status_says(start):
    return lambda: status.name.startswith(start) and status.name


def tab_to(node, backwards=False):
    """Tab (or Shift+Tab) until node has the focus, one step at a time: each key waits for the
    focus to leave where it was, so that a slow program is never a key behind."""
    for _ in range(30):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return
        before = focused_name()
        key("shift+Tab" if backwards else "Tab")
        wait_for("the focus to move on from " + before, lambda: focused_name() != before, 10)
    fail("Tab never reached %s %r (at %s)" % (node.getRoleName(), node.name, focused_name()))


# The Tab cycle: chooser, the four tool buttons, the grid.
tab_to(chooser, backwards=True)
wait_for("the chooser focused", has_focus(chooser))
order = []
for _ in range(5):
    before = focused_name()
    key("Tab")
    wait_for("the focus to move on from " + before, lambda: focused_name() != before, 10)
    order.append(focused_name())
if order != ["push button 'Palettes menu'",
             "push button 'Add Current Color to Favourites Palette'",
             "check box 'Pick the screen color'",
             "push button 'Show the details of the current color'", "table 'Palette colors'"]:
    fail("after the chooser Tab goes to %r" % order)

# Choose the palette: Down in the chooser, past History.
tab_to(chooser, backwards=True)
key("Down")
wait_for("History chosen", lambda: chooser.name == "History")
key("Down")
wait_for("the palette chosen", lambda: chooser.name == "Access test")
wait_for("its four colors in the grid", lambda: grid.childCount == 4)

# The last cell with End, then add its color.
tab_to(grid)
key("End")
wait_for("the last cell current", lambda: text_of(hex_field) == "#FFD700")
cell = grid.queryTable().getAccessibleAt(0, 3)
wait_for("the last cell selected", lambda: cell.getState().contains(pyatspi.STATE_SELECTED))
key("Insert")
wait_for("the addition said", status_says("Added Gold (#FFD700)"))

# Favourites, the new last favourite, Delete, Ctrl+Z.
tab_to(chooser, backwards=True)
key("Up")
wait_for("History chosen", lambda: chooser.name == "History")
key("Up")
wait_for("Favourites chosen", lambda: chooser.name == "Favourites")
wait_for("three favourites", lambda: grid.childCount == 3)
tab_to(grid)
key("ctrl+End")
wait_for("the last favourite current", lambda: text_of(hex_field) == "#FFD700")
key("Delete")
wait_for("the removal said", status_says("Removed Gold (#FFD700)"))
wait_for("two favourites", lambda: grid.childCount == 2)
key("ctrl+z")
wait_for("the favourite back", lambda: grid.childCount == 3)
wait_for("the undo said", status_says("Brought Gold (#FFD700) back"))
wait_for("Gold the last favourite again",
         lambda: grid.getChildAtIndex(grid.childCount - 1).name == "Gold, #FFD700")

# The colors window, and back with Esc.
key("ctrl+m")


def colors_window():
    for i in range(app.childCount):
        f = app.getChildAtIndex(i)
        if (f is not None and f.getRoleName() == "frame" and find(f, "table", "Palette colors")
                is None and f.getState().contains(pyatspi.STATE_SHOWING)):
            return f
    return None


colors = wait_for("the colors window", colors_window)
matrix = wait_for("the matrix focused", lambda: focused(colors))
if (matrix.getRoleName(), matrix.name) != ("table", "Color matrix"):
    fail("in the colors window the focus is on %s %r" % (matrix.getRoleName(), matrix.name))
# One cell right, and Enter takes it, as a click would.
beside = matrix.queryTable().getAccessibleAt(0, 1)
key("Right")
wait_for("the ring on the next cell", lambda: beside.getState().contains(pyatspi.STATE_FOCUSED))
key("Return")
wait_for("the next cell selected", lambda: beside.getState().contains(pyatspi.STATE_SELECTED))
print("colors window: %s %r, cell %r selected" % (matrix.getRoleName(), matrix.name, beside.name))
key("Escape")
wait_for("the colors window closed",
         lambda: not colors.getState().contains(pyatspi.STATE_SHOWING))

# Picking: F12 starts it, F12 stops it.
focus_window()
key("F12")
wait_for("picking", lambda: pick.getState().contains(pyatspi.STATE_CHECKED))
wait_for("the picking help", status_says("Click or Enter takes the color"))
key("F12")
wait_for("picking stopped", lambda: not pick.getState().contains(pyatspi.STATE_CHECKED))
print("keyboard only: every step done")
