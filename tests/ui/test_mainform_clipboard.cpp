// Copying the current color in one gesture: Ctrl+C and Ctrl+Shift+C wherever the focus is
// (a text field's selection still copies itself), a double click on the swatch, and what a
// drag from the swatch carries.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

#include "support/FakeScreen.h"
#include "support/MainFormFixture.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"
#include "ui/widgets/StatusBarEx.h"

using namespace hueglass;
using namespace hueglass::test;

// Each test gets a fresh folder with palette P selected at index 2, an active window, and "before"
// on the clipboard, so any copy shows up as a change.
class TestMainFormClipboard : public QObject {
  Q_OBJECT

  std::unique_ptr<TExeFolder> FFolder;
  std::unique_ptr<TMainForm> FForm;

  // Reads the system clipboard's text, which is shared with the rest of the desktop.
  QString Clipboard() { return QGuiApplication::clipboard()->text(); }

 private slots:
  void init() {
    FFolder = std::make_unique<TExeFolder>();
    // Orange is the first cell, so it is the current color at start-up; "Wide" has a value over
    // 255.
    FFolder->WritePalette("p.gpl", PaletteText("P", 0, {"255 128 0 Orange", "300 128 0 Wide"}));
    FForm = FFolder->Start();
    FForm->cbbColorPalettes->setCurrentIndex(2);
    FForm->cbbColorPalettesChange();
    FForm->show();
    FForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    // A marker value: a gesture that copies nothing leaves it in place.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  }
  void cleanup() {
    FForm.reset();
    FFolder.reset();
  }

  // Six controls and two key forms make twelve rows. Ctrl+C copies the hex form and Ctrl+Shift+C
  // the CSS form.
  void copyKeys_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("want");
    for (const char* focus : {"gridColors", "shpColor", "cbbColorPalettes", "edColorHex",
                              "edColorCSS", "edColorName"}) {
      QTest::addRow("%s: Ctrl+C", focus) << focus << false << "#FF8000";
      QTest::addRow("%s: Ctrl+Shift+C", focus) << focus << true << "rgb(255, 128, 0)";
    }
  }
  void copyKeys() {
    QFETCH(QString, focus);
    QFETCH(bool, shift);
    QFETCH(QString, want);
    auto* widget = FForm->findChild<QWidget*>(focus);
    QVERIFY(widget);
    widget->setFocus();
    // Text fields are cleared of selection, since a selection copies itself rather than the color.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->deselect();
    // Checks that focus really moved, or the key would go elsewhere and the test would mean
    // nothing.
    QCOMPARE(QApplication::focusWidget(), widget);
    const Qt::KeyboardModifiers modifiers =
        shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
    QTest::keyClick(widget, Qt::Key_C, modifiers);
    QCOMPARE(Clipboard(), want);
    QCOMPARE(FForm->StatusBar->currentMessage(), QStringLiteral("Copied ") + want);
  }

  void aSelectionInAFieldCopiesItself() {
    FForm->edColorName->setFocus();
    FForm->edColorName->setSelection(0, 3);
    QTest::keyClick(FForm->edColorName, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard(), QStringLiteral("Ora"));
    // The window's copy did not run: it would have set the status message.
    QCOMPARE(FForm->StatusBar->currentMessage(), QString());
  }

  // The current color is the swatch's ("300 128 0" is read as 255, 128, 0).
  void copiesTheSwatchColor() {
    // Cell (1, 0) is "Wide"; its hex form is the same as Orange's.
    QVERIFY(FForm->gridColors->FocusCell(1, 0));
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#FF8000"));
    FForm->gridColors->setFocus();
    QTest::keyClick(FForm->gridColors, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard(), QStringLiteral("#FF8000"));
  }

  void doubleClickOnTheSwatchCopiesTheHexForm() {
    QTest::mouseDClick(FForm->shpColor, Qt::LeftButton);
    QCOMPARE(Clipboard(), QStringLiteral("#FF8000"));
    QCOMPARE(FForm->StatusBar->currentMessage(), QStringLiteral("Copied #FF8000"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // A right double click leaves the clipboard unchanged.
    QTest::mouseDClick(FForm->shpColor, Qt::RightButton);
    QCOMPARE(Clipboard(), QStringLiteral("before"));
  }

  void aDragCarriesTheColorAndItsHexForm() {
    // The unique_ptr deletes the returned data when the test ends.
    std::unique_ptr<QMimeData> data(FForm->shpColor->MimeData());
    QVERIFY(data->hasColor());
    QCOMPARE(qvariant_cast<QColor>(data->colorData()), QColor(255, 128, 0));
    QCOMPARE(data->text(), QStringLiteral("#FF8000"));
  }

  // While picking the keyboard belongs to the picker; Ctrl+C copies what it shows.
  void copyWhilePicking() {
    TScopedFakeScreen fake;
    fake.Screen->Pixel = RGBColor(1, 2, 254);
    FForm->btnGetScreenColorClick();
    // The timer's handler is called directly, so the pixel is read without waiting.
    FForm->timerTimer();
    // Sent to the window itself, not to any child widget.
    QTest::keyClick(FForm->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard(), QStringLiteral("#0102FE"));
    QTest::keyClick(FForm->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Clipboard(), QStringLiteral("rgb(1, 2, 254)"));
    // With another window active the window's shortcuts see nothing; the grab still
    // brings the key here.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    // sendEvent hands the event straight to the form, so no shortcut sees it.
    QApplication::sendEvent(FForm.get(), &key);
    QCOMPARE(Clipboard(), QStringLiteral("#0102FE"));
    // Copying does not end picking.
    QVERIFY(FForm->Picking());
    FForm->btnGetScreenColorClick();
  }
};

QTEST_MAIN(TestMainFormClipboard)
#include "test_mainform_clipboard.moc"
