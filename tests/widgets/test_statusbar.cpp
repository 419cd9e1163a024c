// The status bar: a text that does not fit ends in "…" and shows whole in the tool tip;
// assistive tools get every text whole, as the bar's name.
#include <QAccessible>
#include <QTest>
#include <QWidget>

#include "ui/widgets/StatusBarEx.h"

using namespace hueglass;

namespace {

}  // namespace

class TestStatusBar : public QObject {
  Q_OBJECT

 private slots:
  void longTextsEndInAnEllipsisAndShowWholeInTheToolTip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::newRow("short") << QStringLiteral("Added Tomato (#FF6347) to Favourites.") << true;
    QTest::newRow("English, long")
        << QStringLiteral("Removed Very Light Goldenrod Yellow (#FAFAD2) from Favourites. Press "
                          "Ctrl+Z to bring it back.")
        << false;
    QTest::newRow("German, long")
        << QStringLiteral("Helles Goldrutengelb (#FAFAD2) aus den Favoriten entfernt. Strg+Z holt "
                          "die Farbe zurück.")
        << false;
  }
  void longTextsEndInAnEllipsisAndShowWholeInTheToolTip() {
    QFETCH(QString, text);
    QFETCH(bool, fits);
    QWidget window;
    window.resize(419, 353);
    auto* bar = new TStatusBarEx(&window);
    bar->setGeometry(0, 334, 419, 19);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bar->showMessage(text);
    QCOMPARE(bar->currentMessage(), text);
    // Its name, whose change a screen reader hears (tests/accessibility reads it on the bus).
    QCOMPARE(QAccessible::queryAccessibleInterface(bar)->text(QAccessible::Name), text);
    if (fits) {
      QCOMPARE(bar->ShownText(), text);
      QVERIFY(bar->toolTip().isEmpty());
    } else {
      const QString shown = bar->ShownText();
      QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
      QVERIFY(text.startsWith(shown.chopped(1)));
      QVERIFY(bar->fontMetrics().horizontalAdvance(shown) <= bar->width() - 18);
      QCOMPARE(bar->toolTip(), text);
    }
    // A wider bar takes the whole text; the tool tip goes.
    bar->setFixedWidth(2000);
    QTRY_COMPARE(bar->ShownText(), text);
    QTRY_VERIFY(bar->toolTip().isEmpty());
    bar->clearMessage();
    QVERIFY(bar->accessibleName().isEmpty());
  }
};

QTEST_MAIN(TestStatusBar)
#include "test_statusbar.moc"
