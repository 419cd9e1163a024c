// The colors window, alone and fed by the main window's swatch and radio buttons; the main
// window makes it when first opened.
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "platform/ExeDir.h"
#include "richcolorbox/RichColorBox.h"
#include "support/Pixels.h"
#include "ui/colors/ColorsForm.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/ColorSwatch.h"

using namespace hueglass;

namespace {

using test::PixelAt;

QImage Render(TRichColorBox* box) { return test::Render(box->PaintSurface()); }

// Compares every pixel with `want`; names the first that differs.
bool ImageShows(const QImage& image, const std::function<TColor(int x, int y)>& want) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (PixelAt(image, x, y) != want(x, y)) {
        qWarning("pixel (%d, %d) is %06X, want %06X", x, y, unsigned(PixelAt(image, x, y)),
                 unsigned(want(x, y)));
        return false;
      }
    }
  }
  return true;
}

// A band cell is one pixel high: the cell holding the selected color shows as a whole row
// in the inverse color.
std::function<TColor(int, int)> BandOf(std::function<TColor(int y)> cell, TColor selected) {
  return [=](int, int y) { return cell(y) == selected ? selected ^ 0xFFFFFF : cell(y); };
}

// Sets the text of a color field the way a user does: focus, select all, type.
void TypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

struct TPanelState {
  TColor Swatch;
  QStringList Texts;
  friend bool operator==(const TPanelState&, const TPanelState&) = default;
};

TPanelState PanelOf(TMainForm& main) {
  TPanelState s{main.shpColor->Color(), {}};
  for (QLineEdit* e : main.findChildren<QLineEdit*>()) s.Texts << e->objectName() + "=" + e->text();
  return s;
}

}  // namespace

class TestColorsForm : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> FDir;
  std::unique_ptr<TMainForm> FMain;
  std::unique_ptr<TColorsForm> FColors;

  // Start-up as the program does it, in a folder with an empty palettes directory (no
  // colors window yet); the swatch is then set to (200, 100, 50) by typing.
  void StartProgram() {
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("palettes")));
    ExeDir = FDir->path().toStdString() + "/";
    ExeFileName = "hueglass";
    ExeBaseName = "hueglass";

    FMain = std::make_unique<TMainForm>();
    FMain->FormCreate();
    FMain->show();
    FMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FMain.get()));
    QCOMPARE(Colors(), nullptr);

    TypeInto(FMain->edColorR, QStringLiteral("200"));
    TypeInto(FMain->edColorG, QStringLiteral("100"));
    TypeInto(FMain->edColorB, QStringLiteral("50"));
    QCOMPARE(FMain->shpColor->Color(), RGBColor(200, 100, 50));
    QVERIFY(FMain->rbColorR->isChecked());
  }

  // The colors window the main window made, or nullptr.
  static QWidget* Colors() { return MatrixBox ? MatrixBox->window() : nullptr; }

  static int ColorsWindowsMade() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<TColorsForm*>(w) ? 1 : 0;
    return n;
  }

  QPoint SwatchCenterInWindow() const {
    return FMain->shpColor->mapTo(FMain.get(), FMain->shpColor->rect().center());
  }

 private slots:
  void cleanup() {
    FColors.reset();
    FMain.reset();
    FDir.reset();
    ExeDir.clear();
  }

  void windowAfterCreation() {
    ExeDir = "/nonexistent/";
    ExeBaseName = "hueglass";
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Title of the test"));
    FColors = std::make_unique<TColorsForm>();
    QCOMPARE(MatrixBox, nullptr);
    FColors->FormCreate();

    QCOMPARE(FColors->objectName(), QStringLiteral("ColorsForm"));
    QCOMPARE(FColors->windowTitle(), QStringLiteral("Title of the test"));
    QVERIFY(FColors->isHidden());
    QCOMPARE(FColors->pos(), QPoint(0, 0));
    QCOMPARE(FColors->size(), QSize(300, 264));
    QCOMPARE(FColors->minimumSize(), FColors->maximumSize());
    const Qt::WindowFlags flags = FColors->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(FColors->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(FColors->font().pixelSize(), 11);

    QVERIFY(MatrixBox && BandBox);
    QCOMPARE(MatrixBox->parentWidget(), FColors.get());
    QCOMPARE(BandBox->parentWidget(), FColors.get());
    QCOMPARE(MatrixBox->geometry(), QRect(4, 4, 256, 256));
    QCOMPARE(BandBox->geometry(), QRect(264, 4, 32, 256));
    QCOMPARE(MatrixBox->Mode(), TColorMode::cmMatrix);
    QCOMPARE(BandBox->Mode(), TColorMode::cmBand);
    QCOMPARE(MatrixBox->ColCount(), 64);
    QCOMPARE(MatrixBox->RowCount(), 64);
    QCOMPARE(BandBox->ColCount(), 1);
    QCOMPARE(BandBox->RowCount(), 256);
    QVERIFY(!MatrixBox->GridLine() && !BandBox->GridLine());
    // Generated around white.
    QCOMPARE(MatrixBox->Selected(), clWhite);
    QCOMPARE(BandBox->Selected(), clWhite);
    QVERIFY(ImageShows(Render(BandBox),
                       BandOf([](int y) { return RGBColor(255 - y, 255, 255); }, clWhite)));

    // As assistive tools see the fields: named tables, described, cells by their hex form.
    struct {
      TRichColorBox* Box;
      const char* Name;
      const char* About;
      int Rows, Cols;
      const char* LastCell;
    } const fields[] = {
        {MatrixBox, "Color matrix", "The chosen channel of the current color, held;", 64, 64,
         "#FF0303"},
        {BandBox, "Color band", "The chosen channel from 255 at the top down to 0;", 256, 1,
         "#00FFFF"},
    };
    for (const auto& field : fields) {
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field.Box);
      QCOMPARE(a->role(), QAccessible::Table);
      QCOMPARE(a->text(QAccessible::Name), QString::fromUtf8(field.Name));
      const QString about = a->text(QAccessible::Description);
      QVERIFY2(about.startsWith(QString::fromUtf8(field.About)), qPrintable(about));
      QVERIFY2(about.endsWith(QStringLiteral("Enter selects.")), qPrintable(about));
      QCOMPARE(a->tableInterface()->rowCount(), field.Rows);
      QCOMPARE(a->tableInterface()->columnCount(), field.Cols);
      QCOMPARE(a->childCount(), field.Rows * field.Cols);
      QCOMPARE(a->child(field.Rows * field.Cols - 1)->text(QAccessible::Name),
               QString::fromUtf8(field.LastCell));
      QCOMPARE(a->tableInterface()->selectedCells().value(0), a->child(0));  // white
    }

    // Closing hides; the window and its fields stay.
    FColors->show();
    QVERIFY(QTest::qWaitForWindowExposed(FColors.get()));
    QVERIFY(FColors->close());
    QVERIFY(FColors->isHidden());
    QVERIFY(!FColors->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(MatrixBox != nullptr);

    FColors.reset();
    QCOMPARE(MatrixBox, nullptr);
    QCOMPARE(BandBox, nullptr);
  }

  void contextPopupShowsFieldsAroundSwatch() {
    StartProgram();
    FMain->shpColorContextPopup();
    QVERIFY(Colors() && Colors()->isVisible());
    QCOMPARE(Colors()->windowTitle(), QGuiApplication::applicationDisplayName());
    QCOMPARE(MatrixBox->Selected(), RGBColor(200, 100, 50));
    QCOMPARE(BandBox->Selected(), RGBColor(200, 100, 50));

    // Red held at 200; green falls by rows, blue by columns, from 255 down to 3.
    const QImage matrix = Render(MatrixBox);
    QCOMPARE(matrix.size(), QSize(256, 256));
    QCOMPARE(PixelAt(matrix, 0, 0), RGBColor(200, 255, 255));
    QCOMPARE(PixelAt(matrix, 255, 255), RGBColor(200, 3, 3));
    QVERIFY(ImageShows(
        matrix, [](int x, int y) { return RGBColor(200, 255 - 4 * (y / 4), 255 - 4 * (x / 4)); }));
    const QImage band = Render(BandBox);
    QCOMPARE(band.size(), QSize(32, 256));
    QCOMPARE(PixelAt(band, 0, 0), RGBColor(255, 100, 50));
    QCOMPARE(PixelAt(band, 31, 255), RGBColor(0, 100, 50));
    // Row 55 holds the swatch color itself and is framed.
    QCOMPARE(PixelAt(band, 0, 55), RGBColor(200, 100, 50) ^ 0xFFFFFF);
    QVERIFY(ImageShows(
        band, BandOf([](int y) { return RGBColor(255 - y, 100, 50); }, RGBColor(200, 100, 50))));
  }

  // The requests arrive as the window system delivers them: a right click on the swatch,
  // and the context-menu key once a click has given the swatch focus. No menu appears.
  void contextMenuRequestsOnTheSwatch() {
    StartProgram();
    QWindow* window = FMain->windowHandle();
    QTest::mouseClick(window, Qt::RightButton, {}, SwatchCenterInWindow());
    QTRY_VERIFY(Colors() && Colors()->isVisible());
    QCOMPARE(MatrixBox->Selected(), RGBColor(200, 100, 50));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);

    Colors()->hide();
    TypeInto(FMain->edColorB, QStringLiteral("60"));
    QCOMPARE(FMain->shpColor->Color(), RGBColor(200, 100, 60));
    FMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FMain.get()));
    QTest::mouseClick(window, Qt::LeftButton, {}, SwatchCenterInWindow());
    QCOMPARE(QApplication::focusWidget(), FMain->shpColor);
    // The platform turns the menu key into a keyboard context-menu event on the window
    // (offscreen has no keyboard of its own to do it); the window hands it to the focus.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QApplication::sendEvent(window, &menuKey);
    QTRY_VERIFY(Colors()->isVisible());
    QCOMPARE(BandBox->Selected(), RGBColor(200, 100, 60));
    QVERIFY(ImageShows(Render(BandBox), BandOf([](int y) { return RGBColor(255 - y, 100, 60); },
                                               RGBColor(200, 100, 60))));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
  }

  // Made at the first opening, on the channel chosen before; opened again, the same window;
  // gone with the main window.
  void madeWhenFirstOpened() {
    StartProgram();
    QCOMPARE(ColorsWindowsMade(), 0);
    QTest::mouseClick(FMain->rbColorG, Qt::LeftButton);
    QVERIFY(FMain->rbColorG->isChecked());
    QCOMPARE(Colors(), nullptr);  // a channel chosen makes no window

    FMain->shpColorContextPopup();
    QWidget* const colors = Colors();
    QVERIFY(colors && colors->isVisible());
    QCOMPARE(ColorsWindowsMade(), 1);
    QCOMPARE(colors->parentWidget(), nullptr);  // a window of its own
    QCOMPARE(MatrixBox->ColorBase(), TColorBase::cbG);
    QCOMPARE(BandBox->ColorBase(), TColorBase::cbG);
    QCOMPARE(MatrixBox->Selected(), RGBColor(200, 100, 50));
    QVERIFY(ImageShows(Render(BandBox), BandOf([](int y) { return RGBColor(200, 255 - y, 50); },
                                               RGBColor(200, 100, 50))));

    colors->hide();
    TypeInto(FMain->edColorB, QStringLiteral("60"));
    FMain->shpColorContextPopup();
    QCOMPARE(Colors(), colors);
    QVERIFY(colors->isVisible());
    QCOMPARE(ColorsWindowsMade(), 1);
    QCOMPARE(BandBox->Selected(), RGBColor(200, 100, 60));

    FMain.reset();
    QCOMPARE(MatrixBox, nullptr);
    QCOMPARE(BandBox, nullptr);
    QCOMPARE(ColorsWindowsMade(), 0);
  }

  void greenRadioButtonHoldsGreen() {
    StartProgram();
    FMain->shpColorContextPopup();
    QTest::mouseClick(FMain->rbColorG, Qt::LeftButton);
    QVERIFY(FMain->rbColorG->isChecked());
    QCOMPARE(MatrixBox->ColorBase(), TColorBase::cbG);
    QCOMPARE(BandBox->ColorBase(), TColorBase::cbG);

    // Green held at 100; blue falls by rows, red by columns.
    QVERIFY(ImageShows(Render(MatrixBox), [](int x, int y) {
      return RGBColor(255 - 4 * (x / 4), 100, 255 - 4 * (y / 4));
    }));
    QVERIFY(ImageShows(Render(BandBox), BandOf([](int y) { return RGBColor(200, 255 - y, 50); },
                                               RGBColor(200, 100, 50))));

    QTest::mouseClick(FMain->rbColorB, Qt::LeftButton);
    QVERIFY(ImageShows(Render(MatrixBox), [](int x, int y) {
      return RGBColor(255 - 4 * (y / 4), 255 - 4 * (x / 4), 50);
    }));
    QVERIFY(ImageShows(Render(BandBox), BandOf([](int y) { return RGBColor(200, 100, 255 - y); },
                                               RGBColor(200, 100, 50))));
  }

  void clickInMatrixTouchesNothingInMainWindow() {
    StartProgram();
    FMain->shpColorContextPopup();
    QVERIFY(QTest::qWaitForWindowExposed(Colors()));
    const TPanelState before = PanelOf(*FMain);

    // Cell (row 10, column 20): (200, 255 - 40, 255 - 80).
    QWidget* surface = MatrixBox->PaintSurface();
    const QPoint p(20 * 4 + 1, 10 * 4 + 2);
    QTest::mouseMove(surface, p);
    QCOMPARE(QCursor::pos(), surface->mapToGlobal(p));
    QTest::mouseClick(surface, Qt::LeftButton, {}, p);

    const TColor picked = RGBColor(200, 215, 175);
    QCOMPARE(MatrixBox->Selected(), picked);
    const QImage matrix = Render(MatrixBox);
    QVERIFY(ImageShows(matrix.copy(80, 40, 4, 4), [&](int x, int y) {
      const bool edge = x == 0 || x == 3 || y == 0 || y == 3;
      return edge ? picked ^ 0xFFFFFF : picked;
    }));
    QCOMPARE(PixelAt(matrix, 84, 40), RGBColor(200, 215, 171));
    QCOMPARE(BandBox->Selected(), RGBColor(200, 100, 50));
    QVERIFY(PanelOf(*FMain) == before);
    QCOMPARE(FMain->edColorR->text(), QStringLiteral("200"));
  }
};

QTEST_MAIN(TestColorsForm)
#include "test_colorsform.moc"
