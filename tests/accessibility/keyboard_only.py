"""The program by keys alone, no pointer move or click: choose a palette, move to its last
cell with End, add that color to Favourites, remove it again with Delete, bring it back with
Ctrl+Z, open the colors window, start and stop picking. Every effect is read back from the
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
    for _ in range(30):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return
        key("shift+Tab" if backwards else "Tab")
        wait_for("the focus to move", lambda: focused(frame) is not None, 5)
    fail("Tab never reached %s %r (at %s)" % (node.getRoleName(), node.name, focused_name()))


# The Tab cycle: chooser, the two tool buttons, the grid.
tab_to(chooser, backwards=True)
order = []
for _ in range(3):
    before = focused_name()
    key("Tab")
    wait_for("the focus to move on from " + before, lambda: focused_name() != before, 5)
    order.append(focused_name())
if order != ["push button 'Add Current Color to Favourites Palette'",
             "check box 'Pick the screen color'", "table 'Palette colors'"]:
    fail("after the chooser Tab goes to %r" % order)

# Choose the palette: Down in the chooser.
tab_to(chooser, backwards=True)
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
names = [grid.getChildAtIndex(i).name for i in range(grid.childCount)]
if names[-1] != "Gold, #FFD700":
    fail("favourites %r" % names)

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
print("colors window: %s %r focused" % (matrix.getRoleName(), matrix.name))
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
