// The main window: palette chooser and grid, color panel, screen picking.
#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "color/GIMPColor.h"
#include "library/PaletteLibrary.h"
#include "platform/PickerChoice.h"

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

class IColorPortal;
class TColorSwatch;
class TDrawGrid;
class TStatusBarEx;
enum class TPortalResult;

class TMainForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int ClientWidth = 419;
  static constexpr int ClientHeight = 353;
  static constexpr int DesignLeft = 402;
  static constexpr int DesignTop = 246;
  static constexpr int PickInterval = 100;  // ms
  // A burst of file changes (a save, an unpacked folder) is read once, this long after it.
  static constexpr int PaletteReloadDelay = 250;  // ms

  // Builds the controls only; files are read by FormCreate.
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // Creation: ExeDir, translation, title, palettes, first palette shown, base R.
  void FormCreate();
  // Reports every palette file that could not be read at FormCreate (once the window is up).
  void ShowLoadErrors();
  // Saves Favourites when modified. Write failures throw.
  void FormDestroy();
  // Valid after FormCreate.
  TPaletteLibrary& Library();
  // How the pick button picks (app/main.cpp chooses); the screen unless set. Chosen once,
  // before FormCreate, which translates the button's hint.
  void SetPicker(TPicker picker);
  TPicker Picker() const { return FPicker; }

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
  void edColorBExit(QObject* sender);  // focus lost or Enter pressed
  void btnGetScreenColorClick();
  void timerTimer();
  TColor ReadScreenColor();
  void portalPickerFinished(TPortalResult result, TColor color);
  void rbColorHClick(QObject* sender);
  void shpColorContextPopup();
  void watchPaletteFoldersChange(const QString& path);  // a palette folder or file changed
  void timerPaletteReloadTimer();    // reads the palette folders again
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
  QFileSystemWatcher* watchPaletteFolders = nullptr;
  QTimer* timerPaletteReload = nullptr;
  IColorPortal* portalPicker = nullptr;  // asks the desktop for a color (Wayland)

 protected:
  // While picking, the window holds the mouse grab and gets every click itself.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void CreateControls();  // MainFormLayout.cpp
  TGIMPPalette* DisplayedPalette();
  long long CellIndex(int col, int row) const;
  void StartPicking();
  void StopPicking();
  bool OverPickButton(QPoint windowPos) const;
  void FillChooser();       // MainFormLibraryWatch.cpp
  void ArmPaletteWatch();   // MainFormLibraryWatch.cpp
  void NoteLoadErrors(const std::vector<TLoadError>& errors);

  std::unique_ptr<TPaletteLibrary> FLibrary;
  std::vector<TLoadError> FLoadErrors;
  std::set<std::string> FKnownLoadErrors;  // messages of the last load, each shown once
  // The folders watched in place of palette folders that do not exist (yet).
  QStringList FWatchedInstead;
  bool FPickPressed = false;  // a grabbed left press began over the pick button
  // MainFormPortal.cpp
  void AskPortalForColor();
  QString PortalWindowId();
  TPicker FPicker = TPicker::pkScreen;
  bool FPickWasCheckable = false;
};

}  // namespace hueglass
