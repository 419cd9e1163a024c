// The main window's controls: geometry, texts, hints, static settings, tab order and the
// typing limits.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "support/MainFormFixture.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"
#include "ui/widgets/StatusBarEx.h"

using namespace hueglass;
using namespace hueglass::test;

// Every test starts the form from a fresh folder holding one palette file, so the chooser shows
// Favourites, History and Deep sea.
class TestMainFormLayout : public QObject {
  Q_OBJECT

  std::unique_ptr<TExeFolder> FFolder;
  // Declared after FFolder, and reset first in cleanup, so the form is gone before the folder
  // object it was started from.
  std::unique_ptr<TMainForm> FForm;

  // Finds a descendant by object name, at any depth. Returns null if there is none, or if it is
  // not a T.
  template <class T = QWidget>
  T* Child(const char* name) {
    return FForm->findChild<T*>(QString::fromLatin1(name));
  }

 private slots:
  void init() {
    FFolder = std::make_unique<TExeFolder>();
    // The chooser shows the palette by the name given in its text, "Deep sea", not by its file
    // name "ocean".
    FFolder->WritePalette("ocean.gpl", PaletteText("Deep sea", 0, {"0 0 128 Navy"}));
    FForm = FFolder->Start();
  }
  void cleanup() {
    FForm.reset();
    FFolder.reset();
  }

  void window() {
    // Size, minimum and maximum are all equal, so the window cannot be resized; together with the
    // missing maximize button below, it is fixed.
    QCOMPARE(FForm->size(), QSize(419, 353));
    QCOMPARE(FForm->minimumSize(), QSize(419, 353));
    QCOMPARE(FForm->maximumSize(), QSize(419, 353));
    QCOMPARE(FForm->pos(), QPoint(402, 246));
    const Qt::WindowFlags flags = FForm->windowFlags();
    QVERIFY(flags & Qt::Window);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(FForm->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(FForm->font().pixelSize(), 11);
    QCOMPARE(FForm->windowTitle(), QStringLiteral("Hueglass"));
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Hueglass"));
    // The timer runs every 100 ms, but it is not running when the form starts.
    QCOMPARE(FForm->timer->interval(), 100);
    QVERIFY(!FForm->timer->isActive());
    QCOMPARE(FForm->timer->objectName(), QStringLiteral("timer"));
  }

  // Each row is named after a widget's object name, and the test looks the widget up by that tag.
  // Geometry is in the parent's coordinates; text is empty for widgets without a caption.
  void geometryAndTexts_data() {
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    auto row = [](const char* name, const char* parent, QRect r, const char* text = "") {
      QTest::newRow(name) << QString::fromLatin1(parent) << r << QString::fromLatin1(text);
    };
    row("shpColor", "MainForm", {328, 8, 72, 72});
    row("grpColorPalette", "MainForm", {4, 8, 297, 322}, "Color Palette");
    row("cbbColorPalettes", "grpColorPalette", {8, 16, 193, 21});
    row("btnPalettes", "grpColorPalette", {207, 15, 22, 22});
    row("btnColorFavorites", "grpColorPalette", {235, 15, 22, 22});
    row("btnGetScreenColor", "grpColorPalette", {263, 15, 22, 22});
    row("gridColors", "grpColorPalette", {8, 44, 277, 256});
    row("rbColorH", "MainForm", {307, 86, 29, 17}, "H");
    row("edColorH", "MainForm", {347, 84, 68, 21});
    row("rbColorS", "MainForm", {307, 109, 29, 17}, "S");
    row("edColorS", "MainForm", {347, 107, 68, 21});
    row("rbColorV", "MainForm", {307, 132, 29, 17}, "V");
    row("edColorV", "MainForm", {347, 130, 68, 21});
    row("rbColorR", "MainForm", {307, 158, 29, 17}, "R");
    row("edColorR", "MainForm", {347, 156, 68, 21});
    row("rbColorG", "MainForm", {307, 181, 29, 17}, "G");
    row("edColorG", "MainForm", {347, 179, 68, 21});
    row("rbColorB", "MainForm", {307, 204, 29, 17}, "B");
    row("edColorB", "MainForm", {347, 202, 68, 21});
    row("lblColorHex", "MainForm", {307, 233, 29, 13}, "HEX:");
    row("edColorHex", "MainForm", {347, 229, 68, 21});
    row("lblColorCSS", "MainForm", {307, 254, 108, 13}, "CSS Value:");
    row("edColorCSS", "MainForm", {307, 270, 108, 21});
    row("lblColorName", "MainForm", {307, 293, 108, 13}, "Name:");
    row("edColorName", "MainForm", {307, 309, 108, 21});
    row("StatusBar", "MainForm", {0, 334, 419, 19});
  }
  void geometryAndTexts() {
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    // The data tag is the object name, so a misspelt row fails here as a null widget.
    QWidget* w = Child(QTest::currentDataTag());
    QVERIFY(w);
    QCOMPARE(w->parentWidget()->objectName(), parentName);
    QCOMPARE(w->geometry(), geometry);
    // Only radio buttons, labels and group boxes show their caption this way; every other widget's
    // row expects an empty string.
    QString shown;
    if (auto* b = qobject_cast<QRadioButton*>(w)) shown = b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) shown = l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) shown = g->title();
    QCOMPARE(shown, text);
  }

  void hints_data() {
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("statusTip");
    // Shared by the five fields that run from 0 to 255; only H goes to 360.
    const QString max255 = "MAX:255", max255Long = "Max value is 255.";
    QTest::newRow("cbbColorPalettes") << "Dropdown to select GIMP format Palettes"
                                      << "Dropdown to select GIMP format Palettes";
    // The tool tips name the buttons' keys; the last line names the file the button saves to.
    QTest::newRow("btnColorFavorites") << "Add Current Color to Favourites Palette (Ins)\n"
                                          "Favourites file: %1"
                                       << "Add Current Color to Favourites Palette.";
    QTest::newRow("btnGetScreenColor")
        << "Pick the screen color (F12)"
        << "Pick the screen color, need not click. Press F12 or click button again to stop.";
    QTest::newRow("btnColorDetails")
        << "Color details (Ctrl+I)"
        << "Every CSS notation of the current color, its nearest name, the nearest colors of all "
           "palettes, find, and contrast. Ctrl+I opens it too.";
    // The grid's tool tip ends with its keys.
    QTest::newRow("gridColors")
        << "Click Color to display attribute,\r\nFavourites Right Click mouse delete color\n"
           "Arrows, Home, End, Page Up, Page Down: move\nDelete: remove a favourite (Ctrl+Z "
           "brings it back)"
        << "When in Favourites list Right Click mouse on color will delete the color from list.";
    QTest::newRow("edColorH") << "MAX:360"
                              << "Max value is 360.";
    for (const char* name : {"edColorS", "edColorV", "edColorR", "edColorG", "edColorB"})
      QTest::newRow(name) << max255 << max255Long;
    QTest::newRow("edColorHex") << "HEX used in HTML"
                                << "HEX value is used in HTML color.";
    QTest::newRow("edColorCSS") << "CSS Value"
                                << "CSS color value.";
    QTest::newRow("edColorName") << "named color"
                                 << "Color's name defined in palettes file.";
    // These controls carry no hint at all: both tips must be empty.
    for (const char* name : {"shpColor", "rbColorH", "rbColorR", "lblColorHex", "lblColorName"})
      QTest::newRow(name) << QString() << QString();
  }
  void hints() {
    QFETCH(QString, toolTip);
    QFETCH(QString, statusTip);
    QWidget* w = Child(QTest::currentDataTag());
    QVERIFY(w);
    // The Favourites path depends on the test's folder, so it is known only at run time and filled
    // in here.
    if (toolTip.contains("%1")) toolTip = toolTip.arg(FFolder->Path("Favourites.gpl"));
    QCOMPARE(w->toolTip(), toolTip);
    QCOMPARE(w->statusTip(), statusTip);
  }

  void statusBarShowsTheHintUnderThePointer() {
    // The bar is the form's own status bar type. Its height matches the 19 pixels in its geometry
    // row.
    auto* bar = Child<TStatusBarEx>("StatusBar");
    QVERIFY(!bar->isSizeGripEnabled());
    QCOMPARE(bar->height(), 19);
    // A synthetic enter event, with local, window and screen positions all at (2,2), stands in for
    // the pointer, so no real mouse is needed.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(FForm->btnGetScreenColor, &enter);
    QCOMPARE(bar->currentMessage(),
             QStringLiteral("Pick the screen color, need not click. Press F12 or click button "
                            "again to stop."));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(FForm->btnGetScreenColor, &leave);
    // Leaving the button clears the message again, rather than leaving the last hint shown.
    QCOMPARE(bar->currentMessage(), QString());
  }

  void staticSettings() {
    // H, S, V and CSS are display only, and the H, S and V radio buttons are disabled. R, G, B,
    // hex and name can be edited, and the R, G and B buttons are enabled.
    for (const char* name : {"edColorH", "edColorS", "edColorV", "edColorCSS"})
      QVERIFY2(Child<QLineEdit>(name)->isReadOnly(), name);
    for (const char* name : {"edColorR", "edColorG", "edColorB", "edColorHex", "edColorName"})
      QVERIFY2(!Child<QLineEdit>(name)->isReadOnly(), name);
    for (const char* name : {"rbColorH", "rbColorS", "rbColorV"})
      QVERIFY2(!Child(name)->isEnabled(), name);
    for (const char* name : {"rbColorR", "rbColorG", "rbColorB"})
      QVERIFY2(Child(name)->isEnabled(), name);
    for (const char* name : {"btnColorFavorites", "btnGetScreenColor"}) {
      auto* b = Child<QToolButton>(name);
      QVERIFY(b->autoRaise());
      QCOMPARE(b->focusPolicy(), Qt::TabFocus);  // Tab reaches it; a click leaves the focus
      QCOMPARE(b->iconSize(), QSize(16, 16));
    }
    QVERIFY(!FForm->cbbColorPalettes->isEditable());
    // Three entries: the two built-ins and the one palette file written in init.
    QCOMPARE(FForm->cbbColorPalettes->count(), 3);
    QCOMPARE(FForm->cbbColorPalettes->itemText(0), QStringLiteral("Favourites"));
    QCOMPARE(FForm->cbbColorPalettes->itemText(1), QStringLiteral("History"));
    QCOMPARE(FForm->cbbColorPalettes->itemText(2), QStringLiteral("Deep sea"));
    // The swatch takes focus only by click, so Tab passes over it; it is also missing from the tab
    // order below.
    QCOMPARE(FForm->shpColor->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(FForm->gridColors->frameShape(), QFrame::NoFrame);
    QCOMPARE(FForm->gridColors->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  }

  void radioButtons() {
    // Checked in the design; start-up moves the check to R.
    TMainForm fresh;
    QVERIFY(fresh.rbColorH->isChecked());
    QVERIFY(FForm->rbColorR->isChecked());
    QVERIFY(!FForm->rbColorH->isChecked());
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QTest::mouseClick(FForm->rbColorS, Qt::LeftButton);  // disabled: cannot be clicked
    QVERIFY(!FForm->rbColorS->isChecked());
    QTest::mouseClick(FForm->rbColorG, Qt::LeftButton);
    QVERIFY(FForm->rbColorG->isChecked());
    QVERIFY(!FForm->rbColorR->isChecked());  // one parent: one checked button
  }

  void tabOrder() {
    const QStringList want = {"cbbColorPalettes",  "btnPalettes",     "btnColorFavorites",
                              "btnGetScreenColor", "btnColorDetails", "gridColors",
                              "edColorH",          "rbColorH",        "edColorS",
                              "rbColorS",          "edColorV",        "rbColorV",
                              "edColorR",          "rbColorR",        "edColorG",
                              "rbColorG",          "edColorB",        "rbColorB",
                              "edColorHex",        "edColorCSS",      "edColorName"};
    QStringList chain;
    QWidget* w = FForm->grpColorPalette;
    // Walks the focus chain from the group box, stopping when it comes back round. The guard of
    // 200 ends a chain that never returns. Only listed, Tab-reachable names are kept, each at its
    // first visit, so order is checked among those widgets only.
    for (int guard = 0; guard < 200; ++guard) {
      w = w->nextInFocusChain();
      if (w == FForm->grpColorPalette) break;
      if (want.contains(w->objectName()) && !chain.contains(w->objectName()) &&
          (w->focusPolicy() & Qt::TabFocus))
        chain << w->objectName();
    }
    QCOMPARE(chain, want);
  }

  // What a screen reader says: every control's role, name (the label beside it, or the short
  // hint) and description (the long hint); the labels are their fields' buddies.
  void accessibleNamesAndRoles_data() {
    // Roles are stored as int so that QTest can carry them as a column type.
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const QString max255 = "Max value is 255.";
    // On Linux a combo box is named by its current text (Qt's way with AT-SPI).
    QTest::newRow("cbbColorPalettes") << int(QAccessible::ComboBox) << "Favourites"
                                      << "Dropdown to select GIMP format Palettes";
    QTest::newRow("btnColorFavorites")
        << int(QAccessible::Button) << "Add Current Color to Favourites Palette"
        << "Add Current Color to Favourites Palette.";
    QTest::newRow("btnGetScreenColor")  // checked while picking
        << int(QAccessible::CheckBox) << "Pick the screen color"
        << "Pick the screen color, need not click. Press F12 or click button again to stop.";
    QTest::newRow("btnColorDetails")
        << int(QAccessible::Button) << "Show the details of the current color"
        << "Every CSS notation of the current color, its nearest name, the nearest colors of all "
           "palettes, find, and contrast. Ctrl+I opens it too.";
    QTest::newRow("gridColors")
        << int(QAccessible::Table) << "Palette colors"
        << "When in Favourites list Right Click mouse on color will delete the color from list. "
           "Arrows, Home, End, Page Up, Page Down: move; Delete: remove a favourite (Ctrl+Z "
           "brings it back)";
    // Even the read-only fields report EditableText, since they are still line edits.
    QTest::newRow("edColorH") << int(QAccessible::EditableText) << "Hue"
                              << "Max value is 360.";
    QTest::newRow("edColorS") << int(QAccessible::EditableText) << "Saturation" << max255;
    QTest::newRow("edColorV") << int(QAccessible::EditableText) << "Value" << max255;
    QTest::newRow("edColorR") << int(QAccessible::EditableText) << "Red" << max255;
    QTest::newRow("edColorG") << int(QAccessible::EditableText) << "Green" << max255;
    QTest::newRow("edColorB") << int(QAccessible::EditableText) << "Blue" << max255;
    QTest::newRow("edColorHex") << int(QAccessible::EditableText) << "HEX"
                                << "HEX value is used in HTML color.";
    QTest::newRow("edColorCSS") << int(QAccessible::EditableText) << "CSS Value"
                                << "CSS color value.";
    QTest::newRow("edColorName") << int(QAccessible::EditableText) << "Name"
                                 << "Color's name defined in palettes file.";
    QTest::newRow("rbColorR") << int(QAccessible::RadioButton) << "R"
                              << "The colors window is built on this channel.";
    // The name carries the current color in hex, so the test sets white first to make it fixed.
    QTest::newRow("shpColor")
        << int(QAccessible::Graphic) << "Current color #FFFFFF"
        << "The Menu key, Shift+F10 or Ctrl+M opens the colors window around this color.";
    QTest::newRow("StatusBar") << int(QAccessible::StatusBar) << QString() << QString();
  }
  void accessibleNamesAndRoles() {
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QWidget* w = Child(QTest::currentDataTag());
    QVERIFY(w);
    // Any color would do; white gives the known text #FFFFFF.
    if (w == FForm->shpColor) FForm->shpColor->SetColor(clWhite);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    QVERIFY(a);
    QCOMPARE(int(a->role()), role);
    QCOMPARE(a->text(QAccessible::Name), name);
    QCOMPARE(a->text(QAccessible::Description), description);
  }

  void labelsAreBuddiesOfTheirFields() {
    QCOMPARE(FForm->lblColorHex->buddy(), FForm->edColorHex);
    QCOMPARE(FForm->lblColorCSS->buddy(), FForm->edColorCSS);
    QCOMPARE(FForm->lblColorName->buddy(), FForm->edColorName);
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(FForm->lblColorName);
    // The buddy link makes the label report a Labelled relation to exactly one field, the name
    // edit.
    const auto labelled = label->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled[0].first->object(), FForm->edColorName);
  }

  // Each row starts from some text, types more characters at the end, and expects what is left
  // once the field's limit has been applied.
  void typingLimits_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("want");
    // R takes three characters, so "12" plus "34" keeps the 3 and refuses the 4, giving "123".
    QTest::newRow("edColorR") << "12"
                              << "34"
                              << "123";
    // Hex takes seven characters including its '#', so of "ABCDEF12" only six letters fit, giving
    // "#ABCDEF".
    QTest::newRow("edColorHex") << "#"
                                << "ABCDEF12"
                                << "#ABCDEF";
    // The name field has no such limit, at least up to these 24 characters.
    QTest::newRow("edColorName") << ""
                                 << "A rather long color name"
                                 << "A rather long color name";
  }
  void typingLimits() {
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, want);
    // The field is not focused, so its change handler leaves the typed text alone.
    auto* target = Child<QLineEdit>(QTest::currentDataTag());
    target->setText(start);
    // The cursor is put at the end so the typed keys append to the start text.
    target->setCursorPosition(start.size());
    QTest::keyClicks(target, typed);
    QCOMPARE(target->text(), want);
  }

  void editsKeepTheirSelectionWhenUnfocused() {
    FForm->show();
    // Focus moves only in an active window, so the test waits for activation, not merely for the
    // window to be exposed.
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QLineEdit* name = FForm->edColorName;
    name->setText(QStringLiteral("cornsilk"));
    name->setFocus();
    QTRY_VERIFY(name->hasFocus());
    // Selects the first four characters, "corn", and then moves focus away to R.
    name->setSelection(0, 4);
    FForm->edColorR->setFocus();
    QTRY_VERIFY(FForm->edColorR->hasFocus());
    QCOMPARE(name->selectedText(), QStringLiteral("corn"));
    // The selection starts at character 0, so the left half of the middle pixel row is scanned for
    // the inactive highlight color. Finding it shows the selection is still painted without focus.
    const QImage image = name->grab().toImage();
    const QColor highlight = name->palette().color(QPalette::Inactive, QPalette::Highlight);
    bool shown = false;
    for (int x = 0; x < image.width() / 2 && !shown; ++x)
      shown = image.pixelColor(x, image.height() / 2) == highlight;
    QVERIFY(shown);
  }

  void programTextIsShownWhole() {
    // Text set by the program is shown whole, even at eight characters, one over hex's seven.
    FForm->edColorHex->setText(QStringLiteral("#12C8000"));
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#12C8000"));
    // maxLength is Qt's default of 32767, so the seven-character limit seen in typing does not
    // come from maxLength.
    QCOMPARE(FForm->edColorHex->maxLength(), 32767);
    // Too long already: typing cannot make it longer, deleting shortens it.
    FForm->edColorHex->setCursorPosition(8);
    QTest::keyClick(FForm->edColorHex, Qt::Key_1);
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#12C8000"));
    QTest::keyClick(FForm->edColorHex, Qt::Key_Backspace);
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#12C800"));
    // R likewise keeps a five-character text set by the program, and a backspace shortens it to
    // four.
    FForm->edColorR->setText(QStringLiteral("12345"));
    FForm->edColorR->setCursorPosition(5);
    QTest::keyClick(FForm->edColorR, Qt::Key_Backspace);
    QCOMPARE(FForm->edColorR->text(), QStringLiteral("1234"));
  }

  // The ":/" paths name Qt resources built into the program, so these load with no files on disk.
  void glyphsAndIconsAreCompiledIn_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    QTest::newRow("favourites glyph") << ":/glyphs/favourites.png" << 16;
    QTest::newRow("pick glyph") << ":/glyphs/pick.png" << 16;
    QTest::newRow("icon 16") << ":/icons/hueglass-16.png" << 16;
    QTest::newRow("icon 32") << ":/icons/hueglass-32.png" << 32;
  }
  void glyphsAndIconsAreCompiledIn() {
    QFETCH(QString, path);
    QFETCH(int, size);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), QSize(size, size));
    // The images must carry an alpha channel, and their top-left pixel must be fully transparent.
    QVERIFY(image.hasAlphaChannel());
    // A transparent corner: the pictures sit on the button face, not on a square.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
  }
};

QTEST_MAIN(TestMainFormLayout)
#include "test_mainform_layout.moc"
