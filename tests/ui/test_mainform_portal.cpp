// The pick button on a Wayland desktop, with a fake portal: asking, the button held down, a
// second click, the answer as the current color, cancel and failure keeping the color.
#include <QApplication>
#include <QLineEdit>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>

#include "platform/ColorPortal.h"
#include "platform/Translation.h"
#include "support/MainFormFixture.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/StatusBarEx.h"

using namespace hueglass;
using namespace hueglass::test;

// Registers TPortalResult with Qt's meta-type system, which QTest::addColumn and QFETCH need to
// carry it through the rows of refusedAnswerKeepsTheColor_data.
Q_DECLARE_METATYPE(hueglass::TPortalResult)

namespace {

// A portal the tests drive by hand: PickColor counts each ask and keeps the window string it got,
// then stays busy until the test calls Answer. While busy, further PickColor calls return at once,
// so a second click during an ask leaves Calls at 1.
class TFakePortal : public IColorPortal {
 public:
  using IColorPortal::IColorPortal;
  int Calls = 0;
  QString Window;
  bool Asking = false;

  bool Busy() const override { return Asking; }
  void PickColor(const QString& parentWindow) override {
    if (Asking) return;
    ++Calls;
    Window = parentWindow;
    Asking = true;
  }
  // Clears Asking before emitting, so a slot reacting to Finished already sees the portal idle and
  // can ask again at once. refusedAnswerKeepsTheColor relies on this when its next click raises
  // Calls to 2. Results that carry no color take the default 0.
  void Answer(TPortalResult result, TColor color = 0) {
    Asking = false;
    emit Finished(result, color);
  }
};

// The form's status texts, compared whole, so any change to the form's wording must be matched
// here.
const char* const TextAsking =
    "The desktop is asking for a color: pick one on the screen (one pixel, not an area).";
const char* const TextCancelled = "Picking was cancelled; the color is unchanged.";
const char* const TextFailed = "The desktop ended picking without a color; the color is unchanged.";
const char* const TextNoPortal =
    "No screen picking here: check xdg-desktop-portal and its backend.";
const char* const TextNoAnswer = "The desktop gave no color in time; the color is unchanged.";

}  // namespace

class TestMainFormPortal : public QObject {
  Q_OBJECT

  std::unique_ptr<TExeFolder> FFolder;
  std::unique_ptr<TMainForm> FForm;
  // portalPicker stays null until the first ask, so call this only after a click on the pick
  // button. The static_cast holds because init installs a factory that makes only TFakePortal.
  TFakePortal* Portal() { return static_cast<TFakePortal*>(FForm->portalPicker); }

  QString Status() { return FForm->StatusBar->currentMessage(); }
  // The click goes through the window handle, so it is delivered the way a display delivers it,
  // not sent straight to the button.
  void ClickPick() {
    QToolButton* b = FForm->btnGetScreenColor;
    QTest::mouseClick(FForm->windowHandle(), Qt::LeftButton, {},
                      b->mapTo(FForm.get(), b->rect().center()));
  }

 private slots:
  void init() {
    // The factory is installed before Start, so any portal the form makes is a TFakePortal.
    SetColorPortalFactory([](QObject* parent) { return new TFakePortal(parent); });
    FFolder = std::make_unique<TExeFolder>();
    FFolder->Write("Favourites.gpl", PaletteText("Favourites", 0, {"1 2 3 One", "4 5 6 Two"}));
    FForm = FFolder->Start();
    // Chooses the portal path explicitly, since a form made here would otherwise pick from the
    // screen, as screenPickingUnlessThePortalIsChosen shows.
    FForm->SetPicker(TPicker::pkPortal);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // The first entry of Favourites, "1 2 3 One", is the color at start; the refused-answer rows
    // check that it survives.
    QCOMPARE(FForm->shpColor->Color(), RGBColor(1, 2, 3));
  }
  void cleanup() {
    FForm.reset();
    FFolder.reset();
    // Cleared after the form is gone, so the factory does not keep making this test's portal after
    // the test ends.
    SetColorPortalFactory(nullptr);
  }

  void hintSpeaksOfTheDesktop() {
    QCOMPARE(FForm->btnGetScreenColor->toolTip(), QStringLiteral("Pick the screen color"));
    QCOMPARE(FForm->btnGetScreenColor->statusTip(),
             QStringLiteral("Asks the desktop for the color of a point on the screen."));
  }

  void answerBecomesTheCurrentColor() {
    // Start-up made no portal: the first ask makes it, and later asks reuse it.
    QCOMPARE(FForm->portalPicker, nullptr);
    QVERIFY(FForm->findChildren<IColorPortal*>().isEmpty());
    ClickPick();
    QCOMPARE(FForm->findChildren<IColorPortal*>(), QList<IColorPortal*>{Portal()});
    QCOMPARE(Portal()->objectName(), QStringLiteral("portalPicker"));
    QCOMPARE(Portal()->Calls, 1);
    QCOMPARE(Portal()->Window, QString());  // not an X11 window here
    QVERIFY(FForm->btnGetScreenColor->isChecked());
    QCOMPARE(Status(), QString::fromUtf8(TextAsking));
    // The portal path starts neither the tick timer nor the grabs that screen picking uses.
    QVERIFY(!FForm->timer->isActive());
    QVERIFY(!QWidget::mouseGrabber());  // the window stays usable

    ClickPick();  // changes nothing while the desktop asks
    QCOMPARE(Portal()->Calls, 1);
    QVERIFY(FForm->btnGetScreenColor->isChecked());
    // The pointer leaving the button (an empty status tip) or crossing a field keeps it.
    for (const QString& tip : {QString(), FForm->edColorR->statusTip()}) {
      QStatusTipEvent event(tip);
      QApplication::sendEvent(FForm.get(), &event);
      QCOMPARE(Status(), QString::fromUtf8(TextAsking));
    }

    Portal()->Answer(TPortalResult::prPicked, RGBColor(207, 84, 255));
    // QTRY_COMPARE keeps processing events until the swatch matches, so it also passes if the form
    // applies Finished after a queued step.
    QTRY_COMPARE(FForm->shpColor->Color(), RGBColor(207, 84, 255));
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#CF54FF"));
    QCOMPARE(FForm->edColorR->text(), QStringLiteral("207"));
    QCOMPARE(FForm->edColorCSS->text(), QStringLiteral("rgb(207, 84, 255)"));
    QCOMPARE(FForm->edColorName->text(), QString());  // a picked color has no name
    QVERIFY(!FForm->btnGetScreenColor->isChecked());
    QCOMPARE(Status(), QString());

    FForm->btnColorFavoritesClick();  // and is what the favourites button adds
    const TGIMPPalette& favourites = FForm->Library().List().Palette(0);
    QCOMPARE(favourites.Item(favourites.Count() - 1).ToColor(), RGBColor(207, 84, 255));
  }

  void refusedAnswerKeepsTheColor_data() {
    QTest::addColumn<TPortalResult>("result");
    QTest::addColumn<QString>("status");
    QTest::newRow("cancelled") << TPortalResult::prCancelled << QString::fromUtf8(TextCancelled);
    QTest::newRow("ended another way") << TPortalResult::prFailed << QString::fromUtf8(TextFailed);
    QTest::newRow("no portal") << TPortalResult::prNoPortal << QString::fromUtf8(TextNoPortal);
    QTest::newRow("no answer") << TPortalResult::prNoAnswer << QString::fromUtf8(TextNoAnswer);
  }
  void refusedAnswerKeepsTheColor() {
    QFETCH(TPortalResult, result);
    QFETCH(QString, status);
    ClickPick();
    // With no color given, Answer passes 0, which the form must ignore for these results. The
    // panel still shows 1, 2, 3 and the name "One".
    Portal()->Answer(result);
    QTRY_COMPARE(Status(), status);
    QCOMPARE(FForm->shpColor->Color(), RGBColor(1, 2, 3));
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#010203"));
    QCOMPARE(FForm->edColorName->text(), QStringLiteral("One"));
    QCOMPARE(Status(), status);
    QVERIFY(!FForm->btnGetScreenColor->isChecked());
    // Kept so the next ask can be checked to reuse the portal rather than make a new one.
    IColorPortal* const first = FForm->portalPicker;
    ClickPick();  // and asks again, the same portal
    QCOMPARE(FForm->portalPicker, first);
    QCOMPARE(Portal()->Calls, 2);
    QVERIFY(FForm->btnGetScreenColor->isChecked());
    QCOMPARE(Status(), QString::fromUtf8(TextAsking));
  }

  void screenPickingUnlessThePortalIsChosen() {
    QCOMPARE(TMainForm().Picker(), TPicker::pkScreen);  // as tests and X11 sessions make it
    FForm->SetPicker(TPicker::pkScreen);
    ClickPick();
    QVERIFY(FForm->timer->isActive());
    ClickPick();
    QVERIFY(!FForm->timer->isActive());
    QCOMPARE(FForm->portalPicker, nullptr);  // never asked, never made
  }
};

QTEST_MAIN(TestMainFormPortal)
#include "test_mainform_portal.moc"
