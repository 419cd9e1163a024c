// The swatch: the Menu key and Shift+F10 ask for its context menu as a right click does;
// assistive tools see an image named after its color.
#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include "ui/widgets/ColorSwatch.h"

using namespace hueglass;

class TestColorSwatch : public QObject {
  Q_OBJECT

 private slots:
  void contextMenuKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("popups");
    // Menu, and F10 with exactly Shift, each ask once; F10 with no modifier or with Ctrl added
    // asks nothing.
    QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier) << 1;
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << 1;
    QTest::newRow("F10 alone") << int(Qt::Key_F10) << int(Qt::NoModifier) << 0;
    QTest::newRow("Ctrl+Shift+F10")
        << int(Qt::Key_F10) << int(Qt::ShiftModifier | Qt::ControlModifier) << 0;
  }
  void contextMenuKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, popups);
    TColorSwatch swatch;
    swatch.resize(72, 72);
    swatch.show();
    // Key clicks go to the focused widget of the active window, so the test waits for activation
    // and not just exposure.
    QVERIFY(QTest::qWaitForWindowActive(&swatch));
    swatch.setFocus();
    QTRY_VERIFY(swatch.hasFocus());
    QSignalSpy popup(&swatch, &TColorSwatch::ContextPopup);
    QTest::keyClick(&swatch, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(popup.count(), popups);
    // When none is expected, QTRY_COMPARE passes at once, so a 50 ms wait gives a late signal time
    // to arrive.
    QTest::qWait(popups ? 0 : 50);  // nothing more comes later
    QCOMPARE(popup.count(), popups);
  }

  void accessibleImageNamedAfterItsColor() {
    TColorSwatch swatch;
    QAccessibleInterface* image = QAccessible::queryAccessibleInterface(&swatch);
    QVERIFY(image);
    QCOMPARE(image->role(), QAccessible::Graphic);
    // A new swatch is white.
    QCOMPARE(image->text(QAccessible::Name), QStringLiteral("Current color #FFFFFF"));
    swatch.SetColor(RGBColor(255, 99, 71));
    QCOMPARE(swatch.Color(), RGBColor(255, 99, 71));
    // The interface fetched before the change follows it: 255, 99, 71 is FF6347.
    QCOMPARE(image->text(QAccessible::Name), QStringLiteral("Current color #FF6347"));
  }
};

QTEST_MAIN(TestColorSwatch)
#include "test_colorswatch.moc"
