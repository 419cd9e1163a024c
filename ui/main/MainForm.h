// The main window: palette chooser and grid, color panel, screen picking.
#pragma once

#include <QElapsedTimer>
#include <QKeyCombination>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "color/GIMPColor.h"
#include "library/LibraryIndex.h"
#include "library/LoadProblems.h"
#include "library/PaletteLibrary.h"
#include "platform/PickerChoice.h"

class QAction;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPainter;
class QRadioButton;
class QShortcut;
class QTimer;
class QToolButton;

namespace hueglass {

class IColorPortal;
class TColorSwatch;
class TDetailsForm;
class TDrawGrid;
class TFileSystemWatcher;
class TLoupe;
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
  static constexpr int SaveDelay = 500;     // ms from a change of Favourites to its save
  // A burst of file changes (a save, an unpacked folder) is read once, when its files have
  // stayed the same this long.
  static constexpr int PaletteReloadDelay = 250;  // ms
  // Keys of the window, besides those of picking, copying and undo.
  static constexpr QKeyCombination AddFavouriteKey{Qt::NoModifier, Qt::Key_Insert};
  static constexpr QKeyCombination PickKey{Qt::NoModifier, Qt::Key_F12};
  static constexpr QKeyCombination ColorsWindowKey{Qt::ControlModifier, Qt::Key_M};

  // Builds the controls only; files are read by FormCreate.
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // Creation: ExeDir, translation, title, Favourites (shown first), base R. The other
  // palettes are read from the event loop right after (timerLoadTimer).
  void FormCreate();
  // Reads the rest of the library (or of a reload of it) at once (the dialog of load errors
  // is left to ShowLoadErrors). Nothing to do once the library is complete.
  void FinishLoading();
  bool LibraryLoading() const;
  // The library is read after the window is up, about this long at a time between events
  // (at least one file a slice; tests make it zero to read file by file).
  std::chrono::nanoseconds LoadSlice = std::chrono::milliseconds(5);
  // While a window just shown waits for its first paint, the load takes a slice this seldom
  // (should the paint never come, say for a window shown minimised).
  static constexpr int FirstPaintWait = 200;  // ms
  // A chosen palette's colors are read about this long at a time between events: a small
  // palette at once, a long one over several slices (timerColorsTimer).
  std::chrono::nanoseconds ColorsSlice = std::chrono::milliseconds(8);
  // Lists every file that could not be read in one dialog, once the library is complete
  // (finishing it first); each problem once.
  void ShowLoadErrors();
  // The exit save (also at the end of the session): Favourites when something is not yet
  // written. Problems go to ReportError; when nothing could be saved, with the favourites.
  void FormDestroy();
  // Saves Favourites now when a change waits; a problem is reported (each kind once).
  void SaveFavouritesNow();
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
  // Shared by edColorR, edColorG, edColorB and edColorHex (not only edColorB): `sender` is
  // the field that changed; it acts only while that field has the focus.
  void edColorBChange(QObject* sender);
  // Shared by the same four fields: focus lost or Enter pressed in `sender`.
  void edColorBExit(QObject* sender);
  void edColorNameReturnPressed();  // renames the favourite shown
  void btnGetScreenColorClick();
  void timerTimer();
  TColor ReadScreenColor();
  void portalPickerFinished(TPortalResult result, TColor color);
  // Keys of the window, and every key while picking (the window grabs the keyboard then).
  // Accepts the event when it used the key.
  void FormKeyDown(QKeyEvent* event);
  // Shared by all six radio buttons, rbColorH to rbColorB (not only rbColorH): `sender` is
  // the one clicked.
  void rbColorHClick(QObject* sender);
  void shpColorContextPopup();
  void shpColorDblClick();
  void scCopyHexActivated();
  void scCopyCSSActivated();
  void timerSaveTimer();         // a moment after a change of Favourites
  void watchFavouritesChange();  // the Favourites file changed on disk (and settled)
  void actUndoExecute();         // Ctrl+Z: brings the last removed favourite back
  // Palette folders or files changed (and settled): reads the palette folders again.
  void watchPaletteFoldersChange();
  void timerLoadTimer();           // reads the next slice of the library; the errors when complete
  void gridColorsDeletePressed();  // the Delete key removes the current favourite
  int gridColorsCellCount();       // for assistive tools: the cells with a color
  QString gridColorsCellName(int col, int row);  // "Tomato, #FF6347", or "#FF6347"
  void scColorsWindowActivated();  // opens the colors window and gives it the keyboard
  void btnColorDetailsClick();     // and Ctrl+I: shows the details window
  void timerIndexTimer();          // reads and indexes the next palettes of the library
  // Shows `palette` in the grid with entry `entry` current (the details window's choice).
  void ShowLibraryEntry(const TGIMPPalette* palette, int entry);
  void timerColorsTimer();  // reads the next slice of the chosen palette's colors
  // ---- end of handlers ----

  bool Picking() const;
  // The whole library's colors for nearest and find; nullptr until indexed.
  const TLibraryIndex* LibraryIndex() const { return FIndex.get(); }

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
  QLabel* lblNoFavourites = nullptr;  // over the grid while Favourites is shown empty
  TStatusBarEx* StatusBar = nullptr;
  QTimer* timer = nullptr;
  TFileSystemWatcher* watchPaletteFolders = nullptr;
  QTimer* timerLoad = nullptr;           // zero interval while the library is read
  QTimer* timerColors = nullptr;         // zero interval while a chosen palette's colors are read
  IColorPortal* portalPicker = nullptr;  // asks the desktop for a color (Wayland)
  TLoupe* Loupe = nullptr;               // a window of its own, shown while picking
  QShortcut* scCopyHex = nullptr;        // Ctrl+C
  QShortcut* scCopyCSS = nullptr;        // Ctrl+Shift+C
  QShortcut* scAddFavourite = nullptr;   // AddFavouriteKey
  QShortcut* scColorsWindow = nullptr;   // ColorsWindowKey
  QTimer* timerSave = nullptr;
  TFileSystemWatcher* watchFavourites = nullptr;
  QAction* actUndo = nullptr;
  QToolButton* btnColorDetails = nullptr;
  QShortcut* scDetails = nullptr;       // Ctrl+I
  QTimer* timerIndex = nullptr;         // zero interval while the library is indexed
  TDetailsForm* DetailsForm = nullptr;  // made when first shown

 protected:
  // While picking, the window holds the mouse grab and gets every click itself.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Keeps the window on the screen's available area; holds the library's load back until
  // the first paint (MainFormLoading.cpp).
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Ctrl+C in a text field without a selection copies the color (MainFormClipboard.cpp).
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A change not yet saved is saved while the window is still up.
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();    // MainFormLayout.cpp
  void DescribeControls();  // MainFormLayout.cpp
  TGIMPPalette* DisplayedPalette();
  // MainFormGrid.cpp
  void CreateGridHint();
  void ShowGridHint(const TGIMPPalette& p);
  void SizeGrid(const TGIMPPalette& p);
  void RedrawPalette();
  long long CellIndex(int col, int row) const;
  // What the color panel shows, to bring it back.
  struct TPanelState {
    TColor Swatch = clWhite;
    std::array<QString, 9> Texts;
    std::array<bool, 9> Modified{};
  };
  std::array<QLineEdit*, 9> PanelEdits() const;
  // MainFormPanel.cpp
  void ShowTypedColor(TColor c, const QLineEdit* typing);
  void FinishTyping();
  std::optional<TPanelState> FBeforeTyping;  // the panel when the current typing began
  TPanelState SavePanel() const;
  void RestorePanel(const TPanelState& state);

  // Live picking (MainFormPicking.cpp).
  void StartPicking();
  void StopPicking();
  void StopByButton();
  void TakeColor();
  void ReadAndShow();
  void MovePointerBy(int dx, int dy);
  bool OverPickButton(QPoint windowPos) const;
  bool PointerOverPickButton() const;
  void PlaceLoupe();
  void KeepLoupeOff(QPoint devicePos);
  void ShowLoupe();

  // Copying (MainFormClipboard.cpp).
  void CopyText(const QString& text);

  // Placement (MainFormPlacement.cpp).
  void PlaceOnScreen();

  std::unique_ptr<TPaletteLibrary> FLibrary;
  TLoadProblems FLoadProblems;  // what the dialog of load problems lists, and when
  enum class TPickPress { ppNone, ppButton, ppElsewhere };
  TPickPress FPickPress = TPickPress::ppNone;  // where a grabbed left press began
  TPanelState FBeforePick;                     // the panel when picking began: Esc brings it back
  std::optional<TColor> FOffButton;            // the last color read off the pick button
  QPoint FPickPos;                             // the device pixel read last
  void FillChooser();                          // MainFormLibraryWatch.cpp
  void ArmPaletteWatch();                      // MainFormLibraryWatch.cpp
  // The palette shown when the step that ends a reload began (MainFormLibraryWatch.cpp).
  struct TShownBeforeReload {
    int Index = -1;
    const TGIMPPalette* Palette = nullptr;
    std::string Path;
  };
  TShownBeforeReload ShownBeforeReload() const;
  void ReloadApplied(const TShownBeforeReload& before);
  // MainFormLoading.cpp
  void StepLibrary(std::chrono::steady_clock::duration budget);
  void ApplyChooserChanges();
  void LibraryLoaded();
  void ShowLoadProgress();
  bool ReadColorsSlice();  // true once the chosen palette's colors are read
  void ShowLoadErrorsWhenDue();
  void ShowAwaitedColors();
  const TGIMPPalette* FColorsAwaited = nullptr;  // chosen, its colors still being read
  void HoldLoadForFirstPaint();
  bool FPainted = false;
  TGIMPPalette* FShownPalette = nullptr;  // the chooser's palette, to keep it chosen
  QString FProgressText;                  // the progress pinned to the status bar, if any

  // MainFormPortal.cpp
  void AskPortalForColor();
  QString PortalWindowId();
  TPicker FPicker = TPicker::pkScreen;
  // MainFormFavourites.cpp
  void CreateFavouritesControls();
  void SaveFavouritesAtEnd();
  void ChooseFavouritesLocation();
  void WatchFavourites();
  void FavouritesChanged();
  void NoteAddition(const TAddition& addition);
  void NoteRemoval(const TGIMPColor& removed);
  void SaveAtProcessExit();
  bool TakesUndoFromField(QLineEdit* edit, const QKeyEvent* key);
  void NoteTyping(const QLineEdit* edit);
  void SayLockNotice();
  QString SaveProblemText(const TSaveResult& result, bool ending) const;
  void ShowFavouritesFile(const std::string& path);
  void ReportSaveResult(const TSaveResult& result);
  void ReportSaveProblem(const QString& key, const QString& message);
  void RefreshFavourites();
  void ShowStatus(const QString& text);

  // MainFormDetails.cpp
  void CreateDetailsControls();
  void PlaceDetailsForm();
  void StartLibraryIndex();
  void DropLibraryIndex();
  void ShowNearestName(TColor c);
  std::unique_ptr<TLibraryIndex> FIndex;
  std::unique_ptr<TLibraryIndex> FIndexBuilding;
  std::vector<const TGIMPPalette*> FIndexPalettes;  // read, for the index
  std::future<void> FIndexBuild;                    // the index is ordered off this thread
  int FIndexNext = 0;                               // the next chooser entry to read for the index

  // MainFormRename.cpp
  int CurrentFavourite();  // the favourite the panel shows, or -1
  void NoteRenameUndone(const TRestoration& undone);
  // The text fields typed into since the last removal: their own undo comes first.
  std::set<const QLineEdit*> FEditedSinceRemoval;
  const QLineEdit* FFieldUndoing = nullptr;  // the field given the Ctrl+Z being handled
  QElapsedTimer FLastSave;                   // since the last save that had something to write
  QString FFavouritesToolTip;                // the translated hint, before the line naming the file
  QString FShownSaveProblem;  // the save problem last reported, so it is reported once
  bool FSaving = false;
  bool FEnding = false;  // in FormDestroy: a save that fails now is the last one
};

}  // namespace hueglass
