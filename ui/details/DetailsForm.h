// The details window: the current color in every CSS notation (each copied with a click or
// Ctrl+1 ... Ctrl+9), its nearest name, the nearest colors of the whole library, finding
// entries by name or hex, its contrast with white, black and a second color, and the two
// colors as seen with each color-vision deficiency. For a color picked from the screen, the
// screen's own numbers and its profile.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

#include "color/ColorParse.h"
#include "color/GIMPColor.h"
#include "library/LibraryIndex.h"
#include "ui/picking/PickReading.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QSlider;
class QSpinBox;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

namespace hueglass {

class TDetailsForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int NotationCount = 9;
  static constexpr int FindLimit = 200;  // rows listed at most; the text narrows them
  static constexpr int RecentCount = 8;  // the last colors taken, as swatches

  explicit TDetailsForm(QWidget* parent = nullptr);
  // The second color's field loses the focus while the window's children go: its
  // editingFinished must not reach a window no longer whole.
  ~TDetailsForm() override;

  // What the window reads from the main window.
  struct TSource {
    std::function<const TLibraryIndex*()> Index;                  // nullptr while it is built
    std::function<std::string(const TGIMPPalette*)> PaletteName;  // the chooser's text
    std::function<const TGIMPPalette*()> Favourites;
    std::function<void(const TGIMPPalette*, int)> ShowEntry;   // in the main window
    std::function<const TGIMPPalette*()> History;              // the colors taken, latest first
    std::function<void(TColor)> ChooseColor;                   // makes it the current color
    std::function<void(const QString&)> ShowStatus;            // the main window's status bar
    std::function<bool(std::string_view, TRGB8&)> LookupName;  // a CSS color name
    std::function<bool()> HasColor;  // false at the very first start, before any color
  };
  void SetSource(TSource source) { FSource = std::move(source); }

  TColor Color() const { return FColor; }
  void SetColor(TColor c);  // the current color: everything shown follows it
  // The library index changed (built, or dropped while the library is read again).
  void IndexChanged();
  // History changed: the swatches of the last colors taken follow (DetailsRecent.cpp).
  void HistoryChanged();

  // ---- handlers ----
  void btnCopyClick(int notation);  // the notation's text to the clipboard
  void edFindChange();
  void lstEntryActivated(QListWidgetItem* item);  // nearest or found: shown in the main window
  void btnSecondCurrentClick();
  void cbbSecondFavouriteChange();
  void edSecondColorChange();
  void spnSeverityChange();    // the slider follows, and the other way round
  void btnRecentClick(int i);  // the i-th latest color taken becomes the current color
  // ---- end of handlers ----

  QLineEdit* edNotation[NotationCount] = {};
  QToolButton* btnCopy[NotationCount] = {};
  QLabel* lblNameValue = nullptr;
  QListWidget* lstNearest = nullptr;
  QLineEdit* edFind = nullptr;
  QListWidget* lstFind = nullptr;
  QTableWidget* tblContrast = nullptr;
  QLineEdit* edSecondColor = nullptr;
  QToolButton* btnSecondCurrent = nullptr;
  QComboBox* cbbSecondFavourite = nullptr;
  QSpinBox* spnSeverity = nullptr;  // percent
  QSlider* sldSeverity = nullptr;
  // Per deficiency: the deficiency, the current color and the second color as seen, their
  // contrast ratio and its AA verdict.
  QTableWidget* tblVision = nullptr;

  // ---- the screen's side of a picked color ----
  // The last reading of the screen; shown while its color is the current color.
  void SetScreenReading(const TPickReading& reading);
  QLabel* lblScreenValue = nullptr;
  QToolButton* btnRecent[RecentCount] = {};
  QLabel* lblSecondProblem = nullptr;  // says why the second color's text is not a color
  QLabel* lblFindCount = nullptr;      // how many match beyond those listed

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;  // Esc closes (hides) it, as the colors window

 private:
  TSource FSource;
  TColor FColor = clWhite;
  TRGB8 FSecond{0, 0, 0};
  QString FShownFor;        // the hex the nearest lists were filled for, to skip repeats
  bool FNoColorYet = true;  // until the main window shows its first color

  void CreateControls();
  void CreateRecentRow(QBoxLayout* layout);
  TColor FRecent[RecentCount] = {};
  void ShowNotations();
  void ShowNearest();
  void ShowContrast();
  void ShowVision();
  void FillFavourites();
  void SetSecond(const TRGB8& c);
  bool ShowNoColorYet();
  void ShowFindCount(std::size_t listed, std::size_t total);
  void ShowSecondProblem(const std::string& bad);
  TColorParse ParseSecond() const;
  QListWidgetItem* EntryItem(const TLibraryHit& hit, bool withDistance) const;

  TPickReading FScreenReading;
  void CreateScreenRow(QVBoxLayout* layout);
  void ShowScreenReading();
  QListWidgetItem* GroupItem(const TLibraryIndex::TColorGroup& group) const;
};

// How the details window names a hit: "tomato (CSS Named Colors, #FF6347, exact)".
QString EntryLine(const TLibraryHit& hit, const std::string& paletteName, bool withDistance);
// How it names a color that several entries have: "#000000, exact, in 37 palettes", or
// "#000000, ΔE 1.25, 3 times in Mine" when they are all in one palette.
QString GroupLine(const TLibraryIndex::TColorGroup& group, const std::string& paletteName);

}  // namespace hueglass
