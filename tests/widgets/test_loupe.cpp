// The loupe rendered offscreen from a known image of pixels, and where it goes beside the
// pointer and where a window goes on the screen (plain rectangle arithmetic).
#include <QPainter>
#include <QTest>

#include "platform/QtColor.h"
#include "support/Pixels.h"
#include "ui/widgets/Loupe.h"
#include "ui/widgets/Placement.h"

using namespace hueglass;
using namespace hueglass::test;

namespace {

// Each pixel its own color; the right-most column lies beyond the screen's edge.
QImage KnownView() {
  QImage image(TLoupe::Span, TLoupe::Span, QImage::Format_ARGB32);
  for (int y = 0; y < TLoupe::Span; ++y)
    for (int x = 0; x < TLoupe::Span; ++x) image.setPixel(x, y, qRgb(20 * x + 5, 20 * y + 5, 128));
  for (int y = 0; y < TLoupe::Span; ++y) image.setPixel(TLoupe::Span - 1, y, 0);
  return image;
}

}  // namespace

class TestLoupe : public QObject {
  Q_OBJECT

 private slots:
  void showsEachPixelAsACell() {
    TLoupe loupe;
    const QImage view = KnownView();
    loupe.SetView(view, QPoint(1234, 567));
    const QImage shot = Render(&loupe);
    QCOMPARE(shot.size(), QSize(TLoupe::ClientWidth, TLoupe::ClientHeight));
    QCOMPARE(shot.size(), QSize(101, 131));  // 11 x 11 cells of 9 x 9, a frame, two lines

    for (int row = 0; row < TLoupe::Span; ++row)
      for (int col = 0; col < TLoupe::Span - 1; ++col) {
        const QRect cell = TLoupe::CellRect(col, row);
        const TColor want = PixelAt(view, col, row);
        // Whole cells, corners included, except where the centre's frame lies over them.
        const bool besideCentre = std::abs(col - TLoupe::Radius) <= 1 &&
                                  std::abs(row - TLoupe::Radius) <= 1 &&
                                  !(col == TLoupe::Radius && row == TLoupe::Radius);
        const QList<QPoint> points =
            besideCentre ? QList<QPoint>{cell.center()}
                         : QList<QPoint>{cell.topLeft(), cell.bottomRight(), cell.center()};
        for (const QPoint& p : points)
          QVERIFY2(
              PixelAt(shot, p.x(), p.y()) == want,
              qPrintable(
                  QStringLiteral("cell %1,%2 at %3,%4").arg(col).arg(row).arg(p.x()).arg(p.y())));
      }

    // The centre pixel keeps its whole cell; black then white around it.
    const QRect centre = TLoupe::CellRect(TLoupe::Radius, TLoupe::Radius);
    const TColor centreColor = PixelAt(view, TLoupe::Radius, TLoupe::Radius);
    QCOMPARE(PixelAt(shot, centre.left(), centre.top()), centreColor);
    QCOMPARE(PixelAt(shot, centre.right(), centre.bottom()), centreColor);
    QCOMPARE(PixelAt(shot, centre.left() - 1, centre.center().y()), RGBColor(0, 0, 0));
    QCOMPARE(PixelAt(shot, centre.right() + 1, centre.center().y()), RGBColor(0, 0, 0));
    QCOMPARE(PixelAt(shot, centre.center().x(), centre.top() - 2), RGBColor(255, 255, 255));
    QCOMPARE(PixelAt(shot, centre.center().x(), centre.bottom() + 2), RGBColor(255, 255, 255));

    // Pixels beyond the screen's edge show none of the view's colors but the face.
    const QRect beyond = TLoupe::CellRect(TLoupe::Span - 1, 0);
    QCOMPARE(PixelAt(shot, beyond.left(), beyond.top()),
             FromQColor(loupe.palette().color(QPalette::Window)));

    // The outer frame, and the text lines below the cells: ink on the face.
    QCOMPARE(PixelAt(shot, 0, 0), RGBColor(0, 0, 0));
    QCOMPARE(PixelAt(shot, shot.width() - 1, shot.height() - 1), RGBColor(0, 0, 0));
    const QImage text =
        shot.copy(1, 1 + TLoupe::Span * TLoupe::Zoom, shot.width() - 2, TLoupe::TextHeight);
    const TColor face = FromQColor(loupe.palette().color(QPalette::Window));
    int ink = 0;
    for (int y = 0; y < text.height(); ++y)
      for (int x = 0; x < text.width(); ++x) ink += PixelAt(text, x, y) != face;
    QVERIFY2(ink > 100, qPrintable(QString::number(ink)));
  }

  // The text shows the position and the centre's hex form: a different one draws
  // different ink, the same one the same.
  void textFollowsThePositionAndTheColor() {
    TLoupe loupe;
    const QImage view = KnownView();
    loupe.SetView(view, QPoint(10, 20));
    const QImage first = Render(&loupe);
    loupe.SetView(view, QPoint(10, 21));
    QVERIFY(Render(&loupe) != first);
    loupe.SetView(view, QPoint(10, 20));
    QCOMPARE(Render(&loupe), first);
    QImage other = view;
    other.setPixel(TLoupe::Radius, TLoupe::Radius, qRgb(1, 2, 3));
    loupe.SetView(other, QPoint(10, 20));
    QVERIFY(Render(&loupe) != first);
  }

  void takesNoFocusNoClickAndNoKey() {
    QWidget owner;
    TLoupe loupe(&owner);
    QVERIFY(loupe.isWindow());
    QCOMPARE(loupe.parentWidget(), &owner);
    const Qt::WindowFlags flags = loupe.windowFlags();
    QVERIFY(flags & Qt::FramelessWindowHint);
    QVERIFY(flags & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(flags & Qt::WindowTransparentForInput);
    QVERIFY(loupe.testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(loupe.focusPolicy(), Qt::NoFocus);
  }

  void area() {
    QCOMPARE(TLoupe::Area(QPoint(100, 50)), QRect(95, 45, 11, 11));
    QCOMPARE(TLoupe::Area(QPoint(0, 0)), QRect(-5, -5, 11, 11));
  }

  // --- placement ---------------------------------------------------------------------------

  void fitInside_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("want");
    const QRect screen(0, 0, 1024, 768);
    QTest::newRow("fits: stays") << QRect(402, 246, 419, 353) << screen << QPoint(402, 246);
    QTest::newRow("scale 2 on 1600 x 1000")
        << QRect(402, 246, 419, 353) << QRect(0, 0, 800, 500) << QPoint(381, 147);
    QTest::newRow("a panel at the top")
        << QRect(402, 10, 419, 353) << QRect(0, 32, 1024, 736) << QPoint(402, 32);
    QTest::newRow("off to the left") << QRect(-50, 100, 419, 353) << screen << QPoint(0, 100);
    QTest::newRow("second screen")
        << QRect(2000, 900, 419, 353) << QRect(1024, 0, 1280, 1024) << QPoint(1885, 671);
    QTest::newRow("larger than the area: top left")
        << QRect(402, 246, 419, 353) << QRect(0, 0, 400, 300) << QPoint(0, 0);
  }
  void fitInside() {
    QFETCH(QRect, window);
    QFETCH(QRect, area);
    QFETCH(QPoint, want);
    QCOMPARE(FitInside(window, area), want);
  }

  void placeBeside_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QPoint>("want");
    const QSize size(101, 131);
    QTest::newRow("middle: below right") << QPoint(400, 300) << QPoint(416, 316);
    QTest::newRow("top left corner") << QPoint(0, 0) << QPoint(16, 16);
    QTest::newRow("right edge: left of it") << QPoint(799, 300) << QPoint(682, 316);
    QTest::newRow("bottom edge: above it") << QPoint(400, 599) << QPoint(416, 452);
    QTest::newRow("bottom right corner") << QPoint(799, 599) << QPoint(682, 452);
    QTest::newRow("just fits right") << QPoint(800 - 16 - 101, 0) << QPoint(699, 16);
    QTest::newRow("one short of fitting") << QPoint(800 - 16 - 100, 0) << QPoint(567, 16);
  }
  void placeBeside() {
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, want);
    const QRect screen(0, 0, 800, 600);
    const QPoint got = PlaceBeside(pointer, QSize(101, 131), screen, 16);
    QCOMPARE(got, want);
    const QRect box(got, QSize(101, 131));
    QVERIFY(screen.contains(box));
    QVERIFY(!box.intersects(QRect(pointer - QPoint(15, 15), QSize(31, 31))));
  }

  // A screen too narrow for either side keeps the box on it, clear of the pointer below.
  void placeBesideOnANarrowScreen() {
    const QRect screen(0, 0, 150, 600);
    const QPoint got = PlaceBeside(QPoint(75, 100), QSize(101, 131), screen, 16);
    QCOMPARE(got, QPoint(49, 116));
  }
};

QTEST_MAIN(TestLoupe)
#include "test_loupe.moc"
