// The main window: palette chooser and grid, color panel, screen picking.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "color/GIMPColor.h"
#include "library/PaletteLibrary.h"

class QAction;
class QCloseEvent;
class QComboBox;
class QFileSystemWatcher;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QRadioButton;
class QTimer;
class QToolButton;

namespace hueglass {

class TColorSwatch;
class TDrawGrid;
class TStatusBarEx;

class TMainForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int ClientWidth = 419;
  static constexpr int ClientHeight = 353;
  static constexpr int DesignLeft = 402;
  static constexpr int DesignTop = 246;
  static constexpr int PickInterval = 100;  // ms
  static constexpr int SaveDelay = 500;     // ms from a change of Favourites to its save

  // Builds the controls only; files are read by FormCreate.
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // Creation: ExeDir, translation, title, palettes, first palette shown, base R.
  void FormCreate();
  // Lists every file that could not be read at FormCreate in one dialog (once the window is
  // up).
  void ShowLoadErrors();
  // The exit save (also at the end of the session): Favourites when something is not yet
  // written. Problems go to ReportError; when nothing could be saved, with the favourites.
  void FormDestroy();
  // Saves Favourites now when a change waits; a problem is reported (each kind once).
  void SaveFavouritesNow();
  // Valid after FormCreate.
  TPaletteLibrary& Library();

  // ---- Handlers (the events call these; tests call them too) ----
  void cbbColorPalettesChange();
  void btnColorFavoritesClick();
  void ShowPalette(TGIMPPalette& p);
  bool gridColorsSelectCell(int col, int row);  // whether the cell may become current
  void gridColorsDrawCell(int col, int row, QRect rect, QPainter& painter);
  void gridColorsMouseMove(int x, int y);
  void gridColorsMouseUp(Qt::MouseButton button, int x, int y);
  void ShowColor(TGIMPColor& e);
  void edColorBChange(QObject* sender);
  void btnGetScreenColorClick();
  void timerTimer();
  TColor ReadScreenColor();
  void rbColorHClick(QObject* sender);
  void shpColorContextPopup();
  void timerSaveTimer();         // a moment after a change of Favourites
  void watchFavouritesChange();  // the Favourites file or its folder changed on disk
  void actUndoExecute();         // Ctrl+Z: brings the last removed favourite back
  // ---- end of handlers ----

  // Components; each also carries its name as objectName.
  TColorSwatch* shpColor = nullptr;
  QGroupBox* grpColorPalette = nullptr;
  QComboBox* cbbColorPalettes = nullptr;
  QToolButton* btnColorFavorites = nullptr;
  QToolButton* btnGetScreenColor = nullptr;
  TDrawGrid* gridColors = nullptr;
  QRadioButton* rbColorH = nullptr;
  QLineEdit* edColorH = nullptr;
  QRadioButton* rbColorS = nullptr;
  QLineEdit* edColorS = nullptr;
  QRadioButton* rbColorV = nullptr;
  QLineEdit* edColorV = nullptr;
  QRadioButton* rbColorR = nullptr;
  QLineEdit* edColorR = nullptr;
  QRadioButton* rbColorG = nullptr;
  QLineEdit* edColorG = nullptr;
  QRadioButton* rbColorB = nullptr;
  QLineEdit* edColorB = nullptr;
  QLabel* lblColorHex = nullptr;
  QLineEdit* edColorHex = nullptr;
  QLabel* lblColorCSS = nullptr;
  QLineEdit* edColorCSS = nullptr;
  QLabel* lblColorName = nullptr;
  QLineEdit* edColorName = nullptr;
  TStatusBarEx* StatusBar = nullptr;
  QTimer* timer = nullptr;
  QTimer* timerSave = nullptr;
  QFileSystemWatcher* watchFavourites = nullptr;
  QAction* actUndo = nullptr;

 protected:
  // While picking, the window holds the mouse grab and gets every click itself.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // A change not yet saved is saved while the window is still up.
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();  // MainFormLayout.cpp
  TGIMPPalette* DisplayedPalette();
  long long CellIndex(int col, int row) const;
  void StartPicking();
  void StopPicking();
  bool OverPickButton(QPoint windowPos) const;
  // MainFormFavourites.cpp
  void CreateFavouritesControls();
  void SaveFavouritesAtEnd();
  void ChooseFavouritesLocation();
  void WatchFavourites();
  void FavouritesChanged();
  void NoteAddition(int existing);
  void NoteRemoval(int index);
  void ShowFavouritesFile(const std::string& path);
  void ReportSaveResult(const TSaveResult& result);
  void ReportSaveProblem(const QString& key, const QString& message);
  void RefreshFavourites();
  void ShowStatus(const QString& text);

  std::unique_ptr<TPaletteLibrary> FLibrary;
  std::vector<TLoadError> FLoadErrors;
  bool FPickPressed = false;  // a grabbed left press began over the pick button
  struct TRemovedFavourite {
    TGIMPColor Entry;
    int Index;
  };
  std::vector<TRemovedFavourite> FRemoved;  // the most recent last
  QString FFavouritesToolTip;  // the translated hint, before the line naming the file
  QString FShownSaveProblem;   // the save problem last reported, so it is reported once
  bool FSaving = false;
  bool FEnding = false;  // in FormDestroy: a save that fails now is the last one
};

}  // namespace hueglass
