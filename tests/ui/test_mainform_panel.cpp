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
    for (const char* name : {"edColorH", "edColorS", "edColorV", "edColorR", "edColorG", "edColorB",
                             "edColorHex", "edColorCSS", "edColorName"})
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

  // Focus, then key events into the field: characters as typed, and {All} (select all),
  // {End}, {BS} (backspace), {Enter}, {Tab} (to the next control), {Paste:text}.
  void Press(QLineEdit* edit, const QString& keys) {
    edit->setFocus(Qt::OtherFocusReason);
    QCOMPARE(FForm->focusWidget(), edit);
    for (qsizetype i = 0; i < keys.size();) {
      if (keys[i] != u'{') {
        QTest::keyClick(edit, keys[i].toLatin1());
        ++i;
        continue;
      }
      const qsizetype close = keys.indexOf(u'}', i);
      QVERIFY2(close > i, qPrintable(keys));
      const QString token = keys.mid(i + 1, close - i - 1);
      i = close + 1;
      if (token == "All") {
        edit->selectAll();
      } else if (token == "End") {
        QTest::keyClick(edit, Qt::Key_End);
      } else if (token == "BS") {
        QTest::keyClick(edit, Qt::Key_Backspace);
      } else if (token == "Enter") {
        QTest::keyClick(edit, Qt::Key_Return);
      } else if (token == "Tab") {
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(FForm->focusWidget() != edit);
      } else if (token.startsWith("Paste:")) {
        QGuiApplication::clipboard()->setText(token.mid(6));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      } else {
        QFAIL(qPrintable("unknown key " + token));
      }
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
    QCOMPARE(FForm->shpColor->Color(), RGBColor(255, 128, 0));
    for (const char* name : {"edColorR", "edColorG", "edColorB", "edColorHex", "edColorName"})
      QVERIFY2(!Field(name)->isModified(), name);
  }

  // Every field shows the swatch's color: only the low byte of a component past 255 counts.
  void showColorShowsTheSwatchColor() {
    TGIMPColor e = Entry(300, 128, 0, "");
    FForm->ShowColor(e);
    QCOMPARE(Texts(),
             (QStringList{"99", "255", "128", "44", "128", "0", "#2C8000", "rgb(44, 128, 0)", ""}));
    QCOMPARE(FForm->shpColor->Color(), RGBColor(44, 128, 0));
    const QImage swatch = FForm->shpColor->grab().toImage();
    QCOMPARE(PixelAt(swatch, 36, 36), RGBColor(44, 128, 0));
  }

  void typing_data() {
    QTest::addColumn<TColor>("start");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<TColor>("swatch");
    QTest::addColumn<QStringList>("shown");  // H, S, V, R, G, B, hex, CSS afterwards
    // The fields showing one color.
    const QStringList alice{"208", "15",  "255",     "240",
                            "248", "255", "#F0F8FF", "rgb(240, 248, 255)"};
    const QStringList green{"120", "255", "255", "0", "255", "0", "#00FF00", "rgb(0, 255, 0)"};
    const QStringList orange{"30", "255", "255", "255", "128", "0", "#FF8000", "rgb(255, 128, 0)"};
    const QStringList white{"0", "0", "255", "255", "255", "255", "#FFFFFF", "rgb(255, 255, 255)"};
    const QStringList green170{"120", "255", "170", "0", "170", "0", "#00AA00", "rgb(0, 170, 0)"};
    const QStringList c1122AA{"233", "230", "170",     "17",
                              "34",  "170", "#1122AA", "rgb(17, 34, 170)"};
    const auto red = [](int r, const char* h, const char* s, const char* hex) {
      return QStringList{h,     s,     "255", QString::number(r),
                         "248", "255", hex,   QStringLiteral("rgb(%1, 248, 255)").arg(r)};
    };
    // `texts` with the typed field's own text in place of its value.
    const auto typed = [](QStringList texts, int field, const char* text) {
      texts[field] = QString::fromUtf8(text);
      return texts;
    };
    constexpr int R = 3, Hex = 6;
    const TColor aliceBlue = RGBColor(240, 248, 255);
    auto row = [&](const char* tag, const char* field, const char* keys, TColor swatch,
                   const QStringList& shown) {
      QTest::newRow(tag) << aliceBlue << field << keys << swatch << shown;
    };

    // Red, green and blue: every other field follows at once.
    row("red 128", "edColorR", "{All}128", RGBColor(128, 248, 255),
        red(128, "183", "127", "#80F8FF"));
    row("red: End, 3 backspaces, 64", "edColorR", "{End}{BS}{BS}{BS}64", RGBColor(64, 248, 255),
        red(64, "182", "191", "#40F8FF"));
    row("green", "edColorG", "{All}99", RGBColor(240, 99, 255),
        {"294", "156", "255", "240", "99", "255", "#F063FF", "rgb(240, 99, 255)"});
    row("blue", "edColorB", "{All}7", RGBColor(240, 248, 7),
        {"62", "248", "248", "240", "248", "7", "#F0F807", "rgb(240, 248, 7)"});
    // Unfinished texts stay as typed and change nothing.
    row("red emptied", "edColorR", "{All}{BS}", aliceBlue, typed(alice, R, ""));
    row("red -", "edColorR", "{All}-", aliceBlue, typed(alice, R, "-"));
    row("red $", "edColorR", "{All}$", aliceBlue, typed(alice, R, "$"));
    row("red x", "edColorR", "{All}x", aliceBlue, typed(alice, R, "x"));
    row("green 0x, after the 0", "edColorG", "{All}0x", RGBColor(240, 0, 255),
        {"296", "255", "255", "240", "0x", "255", "#F000FF", "rgb(240, 0, 255)"});
    // Hexadecimal prefixes, typed key by key, keep their text.
    row("red $1F", "edColorR", "{All}$1F", RGBColor(31, 248, 255),
        typed(red(31, "182", "224", "#1FF8FF"), R, "$1F"));
    row("red x1F", "edColorR", "{All}x1F", RGBColor(31, 248, 255),
        typed(red(31, "182", "224", "#1FF8FF"), R, "x1F"));
    row("red 0x1F", "edColorR", "{All}0x1F", RGBColor(31, 248, 255),
        typed(red(31, "182", "224", "#1FF8FF"), R, "0x1F"));
    row("red x1F pasted", "edColorR", "{All}{Paste:x1F}", RGBColor(31, 248, 255),
        typed(red(31, "182", "224", "#1FF8FF"), R, "x1F"));
    // Out of range is limited and shown limited.
    row("red 300", "edColorR", "{All}300", RGBColor(255, 248, 255),
        red(255, "300", "7", "#FFF8FF"));
    row("red $1FF", "edColorR", "{All}$1FF", RGBColor(255, 248, 255),
        red(255, "300", "7", "#FFF8FF"));
    row("red -5", "edColorR", "{All}-5", RGBColor(0, 248, 255), red(0, "182", "255", "#00F8FF"));
    // What cannot become a number is put back.
    row("red a letter", "edColorR", "{All}a", aliceBlue, alice);
    row("red 12a", "edColorR", "{All}12a", RGBColor(12, 248, 255),
        red(12, "182", "243", "#0CF8FF"));
    // Enter and leaving the field show the current value again.
    row("red $1F, Enter", "edColorR", "{All}$1F{Enter}", RGBColor(31, 248, 255),
        red(31, "182", "224", "#1FF8FF"));
    row("red emptied, Tab", "edColorR", "{All}{BS}{Tab}", aliceBlue, alice);
    row("red 300, Enter", "edColorR", "{All}300{Enter}", RGBColor(255, 248, 255),
        red(255, "300", "7", "#FFF8FF"));
    // Left unfinished: the color from before the typing, not the one typed on the way.
    row("red 12, emptied, Tab", "edColorR", "{All}12{BS}{BS}{Tab}", aliceBlue, alice);
    row("red 12, then -, Enter", "edColorR", "{All}12{BS}{BS}-{Enter}", aliceBlue, alice);

    // Hex: #RRGGBB, RRGGBB, #RGB and RGB in either case; the text stays as typed.
    row("hex #00FF00", "edColorHex", "{All}#00FF00", RGBColor(0, 255, 0), green);
    row("hex #ff8000", "edColorHex", "{All}#ff8000", RGBColor(255, 128, 0),
        typed(orange, Hex, "#ff8000"));
    row("hex ff8000", "edColorHex", "{All}ff8000", RGBColor(255, 128, 0),
        typed(orange, Hex, "ff8000"));
    // The short forms wait for Enter or leaving: they may be the start of a long one.
    row("hex #fff, not yet", "edColorHex", "{All}#fff", aliceBlue, typed(alice, Hex, "#fff"));
    row("hex #fff, Enter", "edColorHex", "{All}#fff{Enter}", clWhite, white);
    row("hex 0a0, Tab", "edColorHex", "{All}0a0{Tab}", RGBColor(0, 170, 0), green170);
    row("hex #123, Enter", "edColorHex", "{All}#123{Enter}", RGBColor(0x11, 0x22, 0x33),
        {"210", "170", "51", "17", "34", "51", "#112233", "rgb(17, 34, 51)"});
    row("hex #123 then 456", "edColorHex", "{All}#123456", RGBColor(0x12, 0x34, 0x56),
        {"210", "202", "86", "18", "52", "86", "#123456", "rgb(18, 52, 86)"});
    row("hex pasted", "edColorHex", "{All}{Paste:#00ff00}", RGBColor(0, 255, 0),
        typed(green, Hex, "#00ff00"));
    row("hex #ff", "edColorHex", "{All}#ff", aliceBlue, typed(alice, Hex, "#ff"));
    row("hex #", "edColorHex", "{All}#", aliceBlue, typed(alice, Hex, "#"));
    row("hex emptied", "edColorHex", "{All}{BS}", aliceBlue, typed(alice, Hex, ""));
    row("hex #12ab, #12a passed over", "edColorHex", "{All}#12ab", aliceBlue,
        typed(alice, Hex, "#12ab"));
    row("hex #12a, Tab", "edColorHex", "{All}#12a{Tab}", RGBColor(17, 34, 170), c1122AA);
    row("hex not a number", "edColorHex", "{All}{Paste:#12345G}", aliceBlue, alice);
    row("hex #12345G, Enter", "edColorHex", "{All}#12345G{Enter}", aliceBlue, alice);
    row("hex #ff8000, one deleted, Enter", "edColorHex", "{All}#ff8000{BS}{Enter}", aliceBlue,
        alice);
    row("hex eighth character", "edColorHex", "{All}#ff80001", RGBColor(255, 128, 0),
        typed(orange, Hex, "#ff8000"));
    row("hex #ff8000, Enter", "edColorHex", "{All}#ff8000{Enter}", RGBColor(255, 128, 0), orange);
    row("hex #ff, Tab", "edColorHex", "{All}#ff{Tab}", aliceBlue, alice);
  }
  void typing() {
    QFETCH(TColor, start);
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(TColor, swatch);
    QFETCH(QStringList, shown);
    TGIMPColor e;
    e.AssignColor(start);
    e.Name = "AliceBlue";
    FForm->ShowColor(e);
    Press(Field(field), keys);
    QTRY_COMPARE(FForm->shpColor->Color(), swatch);
    // The name belongs to the color shown: a typed color has none.
    QTRY_COMPARE(Texts(), QStringList(shown) << (swatch == start ? "AliceBlue" : ""));
  }

  // A name the user typed is theirs: typing a color keeps it for the next favourite.
  void aTypedNameOutlastsTypingAColor() {
    Press(FForm->edColorName, QStringLiteral("{All}Sea"));
    Press(FForm->edColorHex, QStringLiteral("{All}#2080c0"));
    QTRY_COMPARE(FForm->shpColor->Color(), RGBColor(0x20, 0x80, 0xc0));
    QCOMPARE(FForm->edColorName->text(), QStringLiteral("Sea"));
    TGIMPColor orange = Entry(255, 128, 0, "Orange");
    FForm->ShowColor(orange);  // a color shown from a palette brings its own name
    QCOMPARE(FForm->edColorName->text(), QStringLiteral("Orange"));
  }

  // Each key of "#ff8000" and the swatch after it: "#ff8" waits, since it goes on.
  void hexKeyByKey() {
    Press(FForm->edColorHex, QStringLiteral("{All}"));
    const struct {
      char key;
      TColor swatch;
    } steps[] = {{'#', RGBColor(10, 20, 30)}, {'f', RGBColor(10, 20, 30)},
                 {'f', RGBColor(10, 20, 30)}, {'8', RGBColor(10, 20, 30)},
                 {'0', RGBColor(10, 20, 30)}, {'0', RGBColor(10, 20, 30)},
                 {'0', RGBColor(255, 128, 0)}};
    for (const auto& step : steps) {
      QTest::keyClick(FForm->edColorHex, step.key);
      QTRY_COMPARE(FForm->shpColor->Color(), step.swatch);
    }
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#ff8000"));
    QCOMPARE(FForm->edColorR->text(), QStringLiteral("255"));
  }

  // Not yet confirmed, a short hex form still counts once the color is added or copied.
  void aShortHexCountsWhenTheColorIsUsed() {
    Press(FForm->edColorHex, QStringLiteral("{All}#123"));
    FForm->btnColorFavoritesClick();
    const TGIMPPalette& favourites = FForm->Library().List().Palette(0);
    QTRY_COMPARE(favourites.Count(), 1);
    QCOMPARE(favourites.Item(0).ToColor(), RGBColor(0x11, 0x22, 0x33));
    Press(FForm->edColorHex, QStringLiteral("{All}#456"));
    QTest::keyClick(FForm->edColorHex, Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#445566"));
    QCOMPARE(FForm->shpColor->Color(), RGBColor(0x44, 0x55, 0x66));
  }

  void aFourthDigitIsRefused() {
    Type(FForm->edColorR, QStringLiteral("123"));
    QTest::keyClick(FForm->edColorR, Qt::Key_4);
    QCOMPARE(FForm->edColorR->text(), QStringLiteral("123"));
    QCOMPARE(FForm->shpColor->Color(), RGBColor(123, 20, 30));
  }

  void programChangesInUnfocusedFieldsAreIgnored() {
    FForm->edColorName->setFocus(Qt::OtherFocusReason);
    FForm->edColorR->setText(QStringLiteral("99"));
    FForm->edColorHex->setText(QStringLiteral("#FFFFFF"));
    QCOMPARE(FForm->shpColor->Color(), RGBColor(10, 20, 30));
    // A user edit in a field that lost the focus before its change arrives counts neither.
    QTest::keyClicks(FForm->edColorG, QStringLiteral("5"));
    QCOMPARE(FForm->shpColor->Color(), RGBColor(10, 20, 30));
  }

  void aSystemColorSwatchIsResolved() {
    TGIMPColor face;
    face.AssignColor(clBtnFace);
    FForm->ShowColor(face);
    const TColor resolved = ResolveColor(clBtnFace);
    Type(FForm->edColorR, QStringLiteral("1"));
    QCOMPARE(FForm->shpColor->Color(), (resolved & 0xFFFF00) | 1);
  }
};

QTEST_MAIN(TestMainFormPanel)
#include "test_mainform_panel.moc"
