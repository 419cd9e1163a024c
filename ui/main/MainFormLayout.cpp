// The controls of the main window: fixed geometry, texts, hints and static settings.
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QRadioButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>

#include "platform/Canvas.h"
#include "platform/FileSystemWatcher.h"
#include "platform/QtColor.h"
#include "platform/Translation.h"
#include "ui/main/MainForm.h"
#include "ui/picking/PickingSession.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/ScreenFollower.h"
#include "ui/widgets/StatusBarEx.h"
#include "ui/widgets/TypingLimit.h"
#include "ui/widgets/WindowAccessible.h"

namespace hueglass {

namespace {

// Hints: one message id each, "short|long".
constexpr const char* HintPalettes = N_("Dropdown to select GIMP format Palettes");
constexpr const char* HintFavourites =
    N_("Add Current Color to Favourites Palette|Add Current Color to Favourites Palette.");
constexpr const char* HintPick =
    N_("Pick the screen color|Pick the screen color, need not click. Press F12 or click button "
       "again to stop.");
constexpr const char* HintGrid =
    N_("Click Color to display attribute,\r\nFavourites Right Click mouse delete color|When in "
       "Favourites list Right Click mouse on color will delete the color from list.");
constexpr const char* HintMax360 = N_("MAX:360|Max value is 360.");
constexpr const char* HintMax255 = N_("MAX:255|Max value is 255.");
constexpr const char* HintHex = N_("HEX used in HTML|HEX value is used in HTML color.");
constexpr const char* HintCSS = N_("CSS Value|CSS color value.");
constexpr const char* HintName = N_("named color|Color's name defined in palettes file.");

// What assistive tools call the controls that have no label of their own, and the keys
// that act on the grid (added to its tool tip).
constexpr const char* NameChooser = N_("Palette");
constexpr const char* NameGrid = N_("Palette colors");
constexpr const char* NameDetails = N_("Show the details of the current color");
constexpr const char* SwatchDescription =
    N_("The Menu key, Shift+F10 or %1 opens the colors window around this color.");
constexpr const char* NameRadioDescription = N_("The colors window is built on this channel.");
constexpr const char* GridKeys =
    N_("Arrows, Home, End, Page Up, Page Down: move\nDelete: remove a favourite (Ctrl+Z brings it "
       "back)");
struct TFieldName {
  QLineEdit* TMainForm::*Field;
  const char* Name;
};
constexpr TFieldName ComponentNames[] = {
    {&TMainForm::edColorH, N_("Hue")},   {&TMainForm::edColorS, N_("Saturation")},
    {&TMainForm::edColorV, N_("Value")}, {&TMainForm::edColorR, N_("Red")},
    {&TMainForm::edColorG, N_("Green")}, {&TMainForm::edColorB, N_("Blue")},
};

// Digits; a sign or a radix prefix ("$1F", "0x1F", "#") comes on top (see TTypingLimit).
constexpr int ComponentLimit = 3;  // "255", "360"
constexpr int HexLimit = 6;        // "RRGGBB" after the "#"
constexpr int ChooserItemHeight = 13;
constexpr int ChooserPopupRows = 30;  // with a hundred palettes the popup scrolls

// The chooser's drop-down rows are 13 pixels high.
class TFixedRowHeightDelegate : public QStyledItemDelegate {
 public:
  TFixedRowHeightDelegate(int height, QObject* parent)
      : QStyledItemDelegate(parent), FHeight(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), FHeight};
  }

 private:
  int FHeight;
};

// The application's style, except that a combo box pops up a list (which keeps to its
// maximum count of visible rows) instead of a menu over the box.
class TListPopupStyle : public QProxyStyle {
 public:
  explicit TListPopupStyle(QObject* parent) { setParent(parent); }
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// The chooser drops down a list below the box, as many rows as allowed and no more (the
// style's menu-like popup would fill the screen's height with a hundred palettes), of rows
// ChooserItemHeight high. Both are set up when it first drops down, not at start-up: the
// style's copy and the popup they make would only add to the first paint.
class TChooserBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  void showPopup() override {
    if (!FListReady) {
      FListReady = true;
      setStyle(new TListPopupStyle(window()));  // outlives the box
      setItemDelegate(new TFixedRowHeightDelegate(ChooserItemHeight, this));
    }
    QComboBox::showPopup();
  }

 private:
  bool FListReady = false;
};

template <class T>
T* Make(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* w = new T(parent);
  w->setObjectName(QString::fromLatin1(name));
  w->setGeometry(left, top, width, height);
  return w;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width, int height,
                    const char* hint, int limit, bool readOnly) {
  auto* e = Make<TEdit>(parent, name, left, top, width, height);
  SetHint(e, hint);
  e->setReadOnly(readOnly);
  if (limit > 0) LimitTyping(e, limit);
  return e;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, int left, int top, const char* caption,
                        bool enabled) {
  auto* rb = Make<QRadioButton>(parent, name, left, top, 29, 17);
  rb->setText(QString::fromUtf8(caption));
  rb->setEnabled(enabled);
  return rb;
}

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, int width,
                  const char* caption) {
  auto* l = Make<QLabel>(parent, name, left, top, width, 13);
  l->setText(QString::fromUtf8(caption));
  return l;
}

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, int left, int top,
                             const char* glyph, const char* hint) {
  auto* b = Make<QToolButton>(parent, name, left, top, 22, 22);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::TabFocus);  // by keyboard too; a click leaves the focus where it is
  b->setIconSize(QSize(16, 16));
  b->setIcon(QIcon(QString::fromLatin1(glyph)));
  SetHint(b, hint);
  return b;
}

}  // namespace

void TMainForm::CreateControls() {
  InstallWindowAccessible();  // before the window's first event reaches assistive tools
  setObjectName(QStringLiteral("MainForm"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("MainForm"));  // replaced by the title at creation
  setFont(ClassicFont());
  setFixedSize(ClientWidth, ClientHeight);
  FollowScreens(this);  // the same size on a screen of another scale
  move(DesignLeft, DesignTop);

  shpColor = Make<TColorSwatch>(this, "shpColor", 328, 8, 72, 72);

  grpColorPalette = Make<QGroupBox>(this, "grpColorPalette", 4, 8, 297, 322);
  grpColorPalette->setTitle(QString::fromUtf8(N_("Color Palette")));

  // Narrowed for the palettes menu's button beside it (MainFormOwnPalettes.cpp).
  cbbColorPalettes = Make<TChooserBox>(grpColorPalette, "cbbColorPalettes", 8, 16, 193, 21);
  cbbColorPalettes->setEditable(false);
  cbbColorPalettes->setMaxVisibleItems(ChooserPopupRows);
  SetHint(cbbColorPalettes, HintPalettes);

  btnColorFavorites = MakeSpeedButton(grpColorPalette, "btnColorFavorites", 235, 15,
                                      ":/glyphs/favourites.png", HintFavourites);
  btnGetScreenColor =
      MakeSpeedButton(grpColorPalette, "btnGetScreenColor", 263, 15, ":/glyphs/pick.png", HintPick);
  btnGetScreenColor->setCheckable(true);  // down while picking

  gridColors = Make<TDrawGrid>(grpColorPalette, "gridColors", 8, 44, 277, 256);
  gridColors->SetDefaultColWidth(16);
  gridColors->SetDefaultRowHeight(16);
  gridColors->SetColCount(16);
  gridColors->SetRowCount(16);
  gridColors->SetColor(ToQColor(clBtnFace));
  SetHint(gridColors, HintGrid);

  rbColorH = MakeRadio(this, "rbColorH", 307, 86, N_("H"), false);
  rbColorH->setChecked(true);
  edColorH = MakeEdit(this, "edColorH", 347, 84, 68, 21, HintMax360, ComponentLimit, true);
  rbColorS = MakeRadio(this, "rbColorS", 307, 109, N_("S"), false);
  edColorS = MakeEdit(this, "edColorS", 347, 107, 68, 21, HintMax255, ComponentLimit, true);
  rbColorV = MakeRadio(this, "rbColorV", 307, 132, N_("V"), false);
  edColorV = MakeEdit(this, "edColorV", 347, 130, 68, 21, HintMax255, ComponentLimit, true);
  rbColorR = MakeRadio(this, "rbColorR", 307, 158, N_("R"), true);
  edColorR = MakeEdit(this, "edColorR", 347, 156, 68, 21, HintMax255, ComponentLimit, false);
  rbColorG = MakeRadio(this, "rbColorG", 307, 181, N_("G"), true);
  edColorG = MakeEdit(this, "edColorG", 347, 179, 68, 21, HintMax255, ComponentLimit, false);
  rbColorB = MakeRadio(this, "rbColorB", 307, 204, N_("B"), true);
  edColorB = MakeEdit(this, "edColorB", 347, 202, 68, 21, HintMax255, ComponentLimit, false);

  lblColorHex = MakeLabel(this, "lblColorHex", 307, 233, 29, N_("HEX:"));
  edColorHex = MakeEdit(this, "edColorHex", 347, 229, 68, 21, HintHex, HexLimit, false);
  lblColorCSS = MakeLabel(this, "lblColorCSS", 307, 254, 108, N_("CSS Value:"));
  edColorCSS = MakeEdit(this, "edColorCSS", 307, 270, 108, 21, HintCSS, 0, true);
  lblColorName = MakeLabel(this, "lblColorName", 307, 293, 108, N_("Name:"));
  edColorName = MakeEdit(this, "edColorName", 307, 309, 108, 21, HintName, 0, false);

  StatusBar = Make<TStatusBarEx>(this, "StatusBar", 0, 334, 419, 19);

  FPickingSession = new TPickingSession(this);
  timer = FPickingSession->Timer();
  Loupe = FPickingSession->Loupe();

  scCopyHex = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), this);
  scCopyHex->setObjectName(QStringLiteral("scCopyHex"));
  scCopyCSS = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
  scCopyCSS->setObjectName(QStringLiteral("scCopyCSS"));
  scAddFavourite = new QShortcut(AddFavouriteKey, this);
  scAddFavourite->setObjectName(QStringLiteral("scAddFavourite"));
  scColorsWindow = new QShortcut(ColorsWindowKey, this);
  scColorsWindow->setObjectName(QStringLiteral("scColorsWindow"));

  lblColorHex->setBuddy(edColorHex);
  lblColorCSS->setBuddy(edColorCSS);
  lblColorName->setBuddy(edColorName);

  watchPaletteFolders = new TFileSystemWatcher(this);
  watchPaletteFolders->setObjectName(QStringLiteral("watchPaletteFolders"));
  watchPaletteFolders->SetSettleInterval(PaletteReloadDelay);
  timerLoader = new QTimer(this);
  timerLoader->setObjectName(QStringLiteral("timerLoader"));
  timerLoader->setSingleShot(true);  // each step sets when the next one comes

  QWidget* order[] = {grpColorPalette, cbbColorPalettes, btnColorFavorites, btnGetScreenColor,
                      gridColors,      edColorH,         rbColorH,          edColorS,
                      rbColorS,        edColorV,         rbColorV,          edColorR,
                      rbColorR,        edColorG,         rbColorG,          edColorB,
                      rbColorB,        edColorHex,       edColorCSS,        edColorName};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Run once the window is translated: names and descriptions for assistive tools (the label
// beside a control, or its short hint; the long hint), and the keys in the tool tips.
void TMainForm::DescribeControls() {
  const auto describe = [](QWidget* w, const QString& name) {
    w->setAccessibleName(name);
    w->setAccessibleDescription(w->statusTip());
  };
  const auto withKey = [](QWidget* w, const QKeySequence& key) {
    w->setToolTip(w->toolTip() +
                  QStringLiteral(" (%1)").arg(key.toString(QKeySequence::NativeText)));
  };
  const auto labelName = [](const QLabel* label) {
    QString text = label->text().trimmed();
    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text;
  };

  describe(cbbColorPalettes, Tr(NameChooser));
  describe(btnColorFavorites, btnColorFavorites->toolTip());
  describe(btnGetScreenColor, btnGetScreenColor->toolTip());
  // Its tool tip names its key already: "Color details (Ctrl+I)". Made after the layout (in
  // its own file), it joins the Tab cycle here, after the pick button.
  describe(btnColorDetails, Tr(NameDetails));
  btnColorDetails->setFocusPolicy(Qt::TabFocus);
  setTabOrder(btnGetScreenColor, btnColorDetails);
  withKey(btnColorFavorites, AddFavouriteKey);
  withKey(btnGetScreenColor, PickKey);
  describe(gridColors, Tr(NameGrid));
  const QString keys = Tr(GridKeys);
  gridColors->setToolTip(gridColors->toolTip() + QLatin1Char('\n') + keys);
  gridColors->setAccessibleDescription(
      gridColors->statusTip() + QLatin1Char(' ') +
      QString(keys).replace(QLatin1Char('\n'), QLatin1String("; ")));
  for (const TFieldName& field : ComponentNames) describe(this->*field.Field, Tr(field.Name));
  describe(edColorHex, labelName(lblColorHex));
  describe(edColorCSS, labelName(lblColorCSS));
  describe(edColorName, labelName(lblColorName));
  for (QRadioButton* rb : {rbColorH, rbColorS, rbColorV, rbColorR, rbColorG, rbColorB})
    rb->setAccessibleDescription(Tr(NameRadioDescription));
  shpColor->setAccessibleDescription(
      Tr(SwatchDescription).arg(QKeySequence(ColorsWindowKey).toString(QKeySequence::NativeText)));
}

}  // namespace hueglass
