"""The program as a screen reader meets it: every control's role and name, the palette grid
as a table of named cells, the status message announced after adding a favourite, and the
colors window's two fields as tables of cells named by their hex form."""

import time

import pyatspi

from atspi_support import (application, control, descendants, fail, find, key, pump,
                           text_of, wait_for)

app = application()
frame = control(app, "frame", "Hueglass")

# role, name: every control of the main window.
controls = [
    ("combo box", "Favourites"),
    ("push button", "Palettes menu"),
    ("push button", "Add Current Color to Favourites Palette"),
    ("check box", "Pick the screen color"),
    ("push button", "Show the details of the current color"),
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



def table_problem(node, rows, columns, cells, named, selected):
    table = node.queryTable()
    if (table.nRows, table.nColumns, node.childCount) != (rows, columns, cells):
        return ("%r is %d x %d with %d cells, not %d x %d with %d" %
                (node.name, table.nRows, table.nColumns, node.childCount, rows, columns, cells))
    for (row, column), name in named.items():
        cell = table.getAccessibleAt(row, column)
        if (cell.getRoleName(), cell.name) != ("table cell", name):
            return ("%r (%d, %d) is a %s named %r" %
                    (node.name, row, column, cell.getRoleName(), cell.name))
    if selected is not None:
        if not table.getAccessibleAt(*selected).getState().contains(pyatspi.STATE_SELECTED):
            return "%r: cell %r is not selected" % (node.name, selected)
    return None


def check_table(node, rows, columns, cells, named, selected, seconds=10.0):
    """A table of rows x columns holding `cells` cells; named maps (row, column) to the name
    of that cell; the cell at `selected` (or none) is the selected one. Polled: the tree may
    lag behind the window."""
    end = time.monotonic() + seconds
    while True:
        pump()
        try:
            problem = table_problem(node, rows, columns, cells, named, selected)
        except Exception as e:  # the tree changes under us: try again
            problem = "%r: %s" % (node.name, e)
        if problem is None:
            return
        if time.monotonic() >= end:
            fail(problem)
        time.sleep(0.1)


grid = control(frame, "table", "Palette colors")
check_table(grid, 1, 16, 2, {(0, 0): "Tomato, #FF6347", (0, 1): "#123456"}, (0, 0))
names = [grid.getChildAtIndex(i).name for i in range(grid.childCount)]
if names != ["Tomato, #FF6347", "#123456"]:
    fail("cells named %r" % names)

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

# The colors window (Ctrl+M), around #00FF00 with red held: the matrix from #00FFFF down to
# #000303, the band from #FFFF00 down to #00FF00, the swatch's own color.
key("ctrl+m")


def colors_window():
    for i in range(app.childCount):
        f = app.getChildAtIndex(i)
        if (f is not None and f.getRoleName() == "frame" and f.name == "Hueglass" and
                find(f, "table", "Color matrix") is not None):
            return f
    return None


colors = wait_for("the colors window", colors_window)
matrix = control(colors, "table", "Color matrix")
band = control(colors, "table", "Color band")
for node in (matrix, band):
    if not node.description:
        fail("%r has no description" % node.name)
check_table(matrix, 64, 64, 4096,
            {(0, 0): "#00FFFF", (1, 2): "#00FBF7", (63, 63): "#000303"}, None)
check_table(band, 256, 1, 256, {(0, 0): "#FFFF00", (255, 0): "#00FF00"}, (255, 0))
print("colors window: %d + %d cells, %r" %
      (matrix.childCount, band.childCount, matrix.queryTable().getAccessibleAt(1, 2).name))
pump(0.2)
