// The status bar: a text that does not fit ends in "…" and shows whole in the tool tip;
// assistive tools get every text whole, as the bar's name.
#include <QAccessible>
#include <QCoreApplication>
#include <QStatusTipEvent>
#include <QTest>
#include <QWidget>

#include "ui/widgets/StatusBarEx.h"

using namespace hueglass;

namespace {}  // namespace

class TestStatusBar : public QObject {
  Q_OBJECT

 private slots:
  void longTextsEndInAnEllipsisAndShowWholeInTheToolTip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("kept");  // the end that stays whole
    QTest::newRow("short") << QStringLiteral("Added Tomato (#FF6347) to Favourites.") << true
                           << QString();
    QTest::newRow("English, long")
        << QStringLiteral(
               "Removed Very Light Goldenrod Yellow (#FAFAD2) from Favourites. Press "
               "Ctrl+Z to bring it back.")
        << false << QStringLiteral(" Press Ctrl+Z to bring it back.");
    QTest::newRow("German, long")
        << QStringLiteral(
               "Aus den Favoriten entfernt: Sehr helles Goldrutengelb (#FAFAD2). Strg+Z "
               "holt die Farbe zurück.")
        << false << QStringLiteral(" Strg+Z holt die Farbe zurück.");
    QTest::newRow("one long sentence")
        << QStringLiteral(
               "Your favourites could not be saved to /home/someone/.local/share/"
               "hueglass/Favourites.gpl (no space left on the device)")
        << false << QString();
    QTest::newRow("a last sentence too long to keep")
        << QStringLiteral(
               "Saved. Your favourites could not be saved to /home/someone/.local/"
               "share/hueglass/Favourites.gpl (no space left on the device)")
        << false << QString();
  }
  void longTextsEndInAnEllipsisAndShowWholeInTheToolTip() {
    QFETCH(QString, text);
    QFETCH(bool, fits);
    QFETCH(QString, kept);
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
      QVERIFY2(shown.endsWith(kept), qPrintable(shown));
      const QString cut = shown.chopped(kept.size());
      QVERIFY2(cut.endsWith(QChar(0x2026)), qPrintable(shown));
      QVERIFY(text.startsWith(cut.chopped(1)));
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

  // The pointer crossing a control (a tip) or leaving the window (an empty tip) must not
  // wipe a message of the program's own before it can be read; once its hold is over, tips
  // show again.
  void aHeldMessageOutlastsTipsUntilItsHoldEnds() {
    QWidget window;
    window.resize(419, 353);
    auto* bar = new TStatusBarEx(&window);
    bar->setGeometry(0, 334, 419, 19);
    window.show();
    const QString added = QStringLiteral("Added #246094 to Favourites.");
    bar->ShowHeld(added, std::chrono::milliseconds(300));
    for (const QString& tip : {QStringLiteral("Red component"), QString()}) {
      QStatusTipEvent event(tip);
      QCoreApplication::sendEvent(&window, &event);
      QCOMPARE(bar->currentMessage(), added);
    }
    QTest::qWait(350);
    QStatusTipEvent event(QStringLiteral("Red component"));
    QCoreApplication::sendEvent(&window, &event);
    QCOMPARE(bar->currentMessage(), QStringLiteral("Red component"));
  }
};

QTEST_MAIN(TestStatusBar)
#include "test_statusbar.moc"
