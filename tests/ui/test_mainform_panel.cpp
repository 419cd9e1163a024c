// The color panel: ShowColor, and typing into the red, green, blue and hex fields with key
// events into the focused field.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "support/MainFormFixture.h"
#include "ui/widgets/ColorSwatch.h"

using namespace hueglass;
using namespace hueglass::test;

namespace {

TGIMPColor Entry(int r, int g, int b, const char* name) {
  TGIMPColor e;
  e.R = r;
  e.G = g;
  e.B = b;
  e.Name = name;
  return e;
}

}  // namespace

class TestMainFormPanel : public QObject {
  Q_OBJECT

  std::unique_ptr<TExeFolder> FFolder;
  std::unique_ptr<TMainForm> FForm;

  QLineEdit* Field(const QString& name) { return FForm->findChild<QLineEdit*>(name); }

  QStringList Texts() {
    QStringList texts;
    for (const char* name : {"edColorH", "edColorS", "edColorV", "edColorR", "edColorG",
                             "edColorB", "edColorHex", "edColorCSS", "edColorName"})
      texts << Field(name)->text();
    return texts;
  }

  // Focus, select all, then each key; "^V" pastes the clipboard.
  void Type(QLineEdit* edit, const QString& keys) {
    edit->setFocus(Qt::OtherFocusReason);
    QCOMPARE(FForm->focusWidget(), edit);
    edit->selectAll();
    if (keys.startsWith("^V")) {
      QGuiApplication::clipboard()->setText(keys.mid(2));
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else if (keys.isEmpty()) {
      QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
      QTest::keyClicks(edit, keys);
    }
  }

 private slots:
  void init() {
    FFolder = std::make_unique<TExeFolder>();
    FForm = FFolder->Start();
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    TGIMPColor start = Entry(10, 20, 30, "Start");
    FForm->ShowColor(start);
  }
  void cleanup() {
    FForm.reset();
    FFolder.reset();
  }

  void showColor() {
    TGIMPColor orange = Entry(255, 128, 0, "Orange");
    FForm->ShowColor(orange);
    QCOMPARE(Texts(), (QStringList{"30", "255", "255", "255", "128", "0", "#FF8000",
                                   "rgb(255, 128, 0)", "Orange"}));
    QCOMPARE(FForm->shpColor->color(), RGBColor(255, 128, 0));
    for (const char* name : {"edColorR", "edColorG", "edColorB", "edColorHex", "edColorName"})
      QVERIFY2(!Field(name)->isModified(), name);
  }

  void showColorOutOfRange() {
    TGIMPColor e = Entry(300, 128, 0, "");
    FForm->ShowColor(e);
    QCOMPARE(FForm->edColorR->text(), QStringLiteral("300"));
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#12C8000"));
    QCOMPARE(FForm->edColorV->text(), QStringLiteral("300"));
    QCOMPARE(FForm->shpColor->color(), RGBColor(44, 128, 0));
    const QImage swatch = FForm->shpColor->grab().toImage();
    QCOMPARE(PixelAt(swatch, 36, 36), RGBColor(44, 128, 0));
  }

  void typing_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<TColor>("swatch");
    QTest::addColumn<QStringList>("rgbHex");  // R, G, B and hex fields afterwards
    // The panel starts at (10, 20, 30), hex #0A141E.
    auto row = [](const char* tag, const char* field, const char* keys, TColor swatch,
                  QStringList rgbHex) {
      QTest::newRow(tag) << field << keys << swatch << rgbHex;
    };
    row("red 128", "edColorR", "128", RGBColor(128, 20, 30), {"128", "20", "30", "#0A141E"});
    row("red above 255", "edColorR", "300", RGBColor(255, 20, 30), {"255", "20", "30", "#0A141E"});
    row("red a letter", "edColorR", "a", RGBColor(10, 20, 30), {"10", "20", "30", "#0A141E"});
    row("red emptied", "edColorR", "", RGBColor(10, 20, 30), {"10", "20", "30", "#0A141E"});
    row("red $1F", "edColorR", "^V$1F", RGBColor(31, 20, 30), {"31", "20", "30", "#0A141E"});
    row("red x1F", "edColorR", "^Vx1F", RGBColor(31, 20, 30), {"31", "20", "30", "#0A141E"});
    row("red below 0", "edColorR", "^V-5", RGBColor(0, 20, 30), {"0", "20", "30", "#0A141E"});
    row("green", "edColorG", "99", RGBColor(10, 99, 30), {"10", "99", "30", "#0A141E"});
    row("blue", "edColorB", "7", RGBColor(10, 20, 7), {"10", "20", "7", "#0A141E"});
    row("hex #ff8000", "edColorHex", "#ff8000", RGBColor(255, 128, 0),
        {"255", "128", "0", "#FF8000"});
    row("hex short", "edColorHex", "#ff80", RGBColor(10, 20, 30), {"10", "20", "30", "#ff80"});
    row("hex no #", "edColorHex", "^VFF8000", RGBColor(10, 20, 30), {"10", "20", "30", "FF8000"});
    row("hex not a number", "edColorHex", "#12345G", RGBColor(10, 20, 30),
        {"10", "20", "30", "#0A141E"});
    row("hex pasted", "edColorHex", "^V#00ff7F", RGBColor(0, 255, 127),
        {"0", "255", "127", "#00FF7F"});
  }
  void typing() {
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(TColor, swatch);
    QFETCH(QStringList, rgbHex);
    const QStringList before = Texts();
    Type(Field(field), keys);
    QCOMPARE(FForm->shpColor->color(), swatch);
    QCOMPARE((QStringList{FForm->edColorR->text(), FForm->edColorG->text(),
                          FForm->edColorB->text(), FForm->edColorHex->text()}),
             rgbHex);
    // Hue, saturation, value, CSS and name keep showing the color ShowColor showed.
    const QStringList after = Texts();
    for (int i : {0, 1, 2, 7, 8}) QCOMPARE(after[i], before[i]);
    for (const char* name : {"edColorR", "edColorG", "edColorB"})
      QVERIFY2(!Field(name)->isModified(), name);
  }

  void hexChangesNothingUntilTheSeventhCharacter() {
    Type(FForm->edColorHex, QStringLiteral("#ff800"));
    QCOMPARE(FForm->shpColor->color(), RGBColor(10, 20, 30));
    QCOMPARE(FForm->edColorR->text(), QStringLiteral("10"));
    QTest::keyClick(FForm->edColorHex, Qt::Key_0);
    QCOMPARE(FForm->shpColor->color(), RGBColor(255, 128, 0));
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#FF8000"));
    QTest::keyClick(FForm->edColorHex, Qt::Key_1);  // an eighth character is refused
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#FF8000"));
  }

  void aFourthDigitIsRefused() {
    Type(FForm->edColorR, QStringLiteral("123"));
    QTest::keyClick(FForm->edColorR, Qt::Key_4);
    QCOMPARE(FForm->edColorR->text(), QStringLiteral("123"));
    QCOMPARE(FForm->shpColor->color(), RGBColor(123, 20, 30));
  }

  void programChangesInUnfocusedFieldsAreIgnored() {
    FForm->edColorName->setFocus(Qt::OtherFocusReason);
    FForm->edColorR->setText(QStringLiteral("99"));
    FForm->edColorHex->setText(QStringLiteral("#FFFFFF"));
    QCOMPARE(FForm->shpColor->color(), RGBColor(10, 20, 30));
    // A user edit in a field that lost the focus before its change arrives counts neither.
    QTest::keyClicks(FForm->edColorG, QStringLiteral("5"));
    QCOMPARE(FForm->shpColor->color(), RGBColor(10, 20, 30));
  }

  void aSystemColorSwatchIsResolved() {
    TGIMPColor face;
    face.AssignColor(clBtnFace);
    FForm->ShowColor(face);
    const TColor resolved = ResolveColor(clBtnFace);
    Type(FForm->edColorR, QStringLiteral("1"));
    QCOMPARE(FForm->shpColor->color(), (resolved & 0xFFFF00) | 1);
  }
};

QTEST_MAIN(TestMainFormPanel)
#include "test_mainform_panel.moc"
