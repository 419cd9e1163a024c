// The details window: the current color in every CSS notation (each copied with a click or
// Ctrl+1 ... Ctrl+8), its nearest name, the nearest entries of the whole library, finding
// entries by name or hex, and its contrast with white, black and a second color.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

#include "color/ColorParse.h"
#include "color/GIMPColor.h"
#include "library/LibraryIndex.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTableWidget;
class QToolButton;

namespace hueglass {

class TDetailsForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int NotationCount = 8;
  static constexpr int FindLimit = 200;  // rows listed at most; the text narrows them

  explicit TDetailsForm(QWidget* parent = nullptr);

  // What the window reads from the main window.
  struct TSource {
    std::function<const TLibraryIndex*()> Index;                  // nullptr while it is built
    std::function<std::string(const TGIMPPalette*)> PaletteName;  // the chooser's text
    std::function<const TGIMPPalette*()> Favourites;
    std::function<void(const TGIMPPalette*, int)> ShowEntry;   // in the main window
    std::function<void(const QString&)> ShowStatus;            // the main window's status bar
    std::function<bool(std::string_view, TRGB8&)> LookupName;  // a CSS color name
    std::function<bool()> HasColor;  // false at the very first start, before any color
  };
  void SetSource(TSource source) { FSource = std::move(source); }

  TColor Color() const { return FColor; }
  void SetColor(TColor c);  // the current color: everything shown follows it
  // The library index changed (built, or dropped while the library is read again).
  void IndexChanged();

  // ---- handlers ----
  void btnCopyClick(int notation);  // the notation's text to the clipboard
  void edFindChange();
  void lstEntryActivated(QListWidgetItem* item);  // nearest or found: shown in the main window
  void btnSecondCurrentClick();
  void cbbSecondFavouriteChange();
  void edSecondColorChange();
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
  void ShowNotations();
  void ShowNearest();
  void ShowContrast();
  void FillFavourites();
  void SetSecond(const TRGB8& c);
  bool ShowNoColorYet();
  void ShowFindCount(std::size_t listed, std::size_t total);
  void ShowSecondProblem(const std::string& bad);
  TColorParse ParseSecond() const;
  QListWidgetItem* EntryItem(const TLibraryHit& hit, bool withDistance) const;
};

// How the details window names a hit: "tomato (CSS Named Colors, #FF6347, exact)".
QString EntryLine(const TLibraryHit& hit, const std::string& paletteName, bool withDistance);

}  // namespace hueglass
