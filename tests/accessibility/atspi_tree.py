"""The program as a screen reader meets it: every control's role and name, the palette grid
as a table of named cells, and the status message announced after adding a favourite."""

import pyatspi

from atspi_support import (application, control, descendants, fail, find, key, pump,
                           text_of, wait_for)

app = application()
frame = control(app, "frame", "Hueglass")

# role, name: every control of the main window.
controls = [
    ("combo box", "Favourites"),
    ("push button", "Add Current Color to Favourites Palette"),
    ("check box", "Pick the screen color"),
    ("table", "Palette colors"),
    ("image", "Current color #FF6347"),
    ("text", "Hue"), ("text", "Saturation"), ("text", "Value"),
    ("text", "Red"), ("text", "Green"), ("text", "Blue"),
    ("text", "HEX"), ("text", "CSS Value"), ("text", "Name"),
    ("radio button", "H"), ("radio button", "S"), ("radio button", "V"),
    ("radio button", "R"), ("radio button", "G"), ("radio button", "B"),
    ("status bar", None),
]
for role, name in controls:
    node = control(frame, role, name)
    if role in ("text", "push button", "check box") and not node.description:
        fail("%s %r has no description" % (role, name))

# Nothing without a name but the status bar (empty until it says something) and the panes.
for node in descendants(frame):
    role = node.getRoleName()
    if role in ("text", "push button", "check box", "radio button", "table", "combo box",
                "image") and not node.name:
        fail("a %s without a name" % role)

grid = control(frame, "table", "Palette colors")
table = grid.queryTable()
if (table.nRows, table.nColumns) != (1, 16):
    fail("the grid is %d x %d" % (table.nRows, table.nColumns))
if grid.childCount != 2:
    fail("the grid has %d cells, not the 2 favourites" % grid.childCount)
names = [grid.getChildAtIndex(i).name for i in range(grid.childCount)]
if names != ["Tomato, #FF6347", "#123456"]:
    fail("cells named %r" % names)
cell = table.getAccessibleAt(0, 1)
if cell.name != "#123456" or cell.getRoleName() != "table cell":
    fail("cell (0, 1) is a %s named %r" % (cell.getRoleName(), cell.name))
if not table.getAccessibleAt(0, 0).getState().contains(pyatspi.STATE_SELECTED):
    fail("the current cell is not the selected one")

# The status message is announced: the bar's name changes to it.
heard = []
def on_name(event):
    if event.source is not None and event.source.getRoleName() == "status bar":
        heard.append(event.source.name)
pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")

hex_field = control(frame, "text", "HEX")
hex_field.queryComponent().grabFocus()
wait_for("the hex field focused", lambda: hex_field.getState().contains(pyatspi.STATE_FOCUSED))
key("ctrl+a")
for k in ["0", "0", "f", "f", "0", "0"]:
    key(k)
wait_for("the swatch at #00FF00", lambda: find(frame, "image", "Current color #00FF00"))
key("Insert")
wait_for("the third favourite", lambda: grid.childCount == 3)
said = wait_for("the announcement", lambda: [h for h in heard if "#00FF00" in h])
if not said[-1].startswith("Added") or "Favourites" not in said[-1]:
    fail("announced %r" % said[-1])
print("heard: " + said[-1])
pump(0.2)
