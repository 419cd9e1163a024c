// The main window: palette chooser and grid, color panel, screen picking. One class over
// several files, one concern each:
//   MainForm.cpp            construction, the wiring of every signal, FormCreate, FormDestroy,
//                           the dialog of load problems
//   MainFormLayout.cpp      the controls, their places, hints and accessible names
//   MainFormGrid.cpp        the chooser and the grid (showing a palette, drawing its cells)
//   MainFormPanel.cpp       the color panel: ShowColor, typed values, the name's "≈ name"
//   MainFormPicking.cpp     live picking (the session itself is ui/picking/PickingSession)
//   MainFormPortal.cpp      picking through the desktop portal
//   MainFormFavourites.cpp  adding, removing, undo, saving and watching Favourites
//   MainFormRename.cpp      renaming a favourite from the name field
//   MainFormLoading.cpp     the library loader's timer and events (library/LibraryLoader.h)
//   MainFormLibraryWatch.cpp  the palette folders watched, and a reload applied
//   MainFormDetails.cpp     the details window: its button, where it opens, an entry it chose
//   MainFormClipboard.cpp   copying the color; MainFormAccess.cpp, for assistive tools
//   MainFormPlacement.cpp   the window on the screen
//   MainFormStatus.cpp      ShowStatus: every text of the status bar
//   MainFormExport.cpp      Export palette…: the grid's menu, the file dialog, the writing
//   MainFormHistory.cpp     History and the other kept palettes: taking, saving, undo
//   MainFormOwnPalettes.cpp the palettes menu: palettes of one's own, Clear history
#pragma once

#include <QElapsedTimer>
#include <QKeyCombination>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "color/GIMPColor.h"
#include "formats/PaletteImport.h"
#include "library/LibraryIndex.h"
#include "library/LibraryLoader.h"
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
class QMenu;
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
class TPickingSession;
class TStatusBarEx;
enum class TPortalResult;

class TMainForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int ClientWidth = 419;
  static constexpr int ClientHeight = 353;
  static constexpr int DesignLeft = 402;
  static constexpr int DesignTop = 246;
  static constexpr int SaveDelay = 500;  // ms from a change of Favourites to its save
  // While another program holds the Favourites file's lock, the save is tried this often
  // (a try never waits); once it has waited LockNotice, the status bar says so. The exit
  // save waits up to LastLockWait, then saves beside the file.
  static constexpr int LockRetry = 200;      // ms
  static constexpr int LockNotice = 3000;    // ms
  static constexpr int LastLockWait = 5000;  // ms
  // A burst of file changes (a save, an unpacked folder) is read once, when its files have
  // stayed the same this long.
  static constexpr int PaletteReloadDelay = 250;  // ms
  // Keys of the window, besides those of picking, copying and undo.
  static constexpr QKeyCombination AddFavouriteKey{Qt::NoModifier, Qt::Key_Insert};
  static constexpr QKeyCombination PickKey{Qt::NoModifier, Qt::Key_F12};
  static constexpr QKeyCombination ColorsWindowKey{Qt::ControlModifier, Qt::Key_M};
  static constexpr QKeyCombination ExportPaletteKey{Qt::ControlModifier, Qt::Key_E};
  // The palettes menu's keys.
  static constexpr QKeyCombination NewPaletteKey{Qt::ControlModifier, Qt::Key_N};
  static constexpr QKeyCombination SaveAsPaletteKey{Qt::ControlModifier | Qt::ShiftModifier,
                                                    Qt::Key_S};
  static constexpr QKeyCombination RenamePaletteKey{Qt::NoModifier, Qt::Key_F2};
  static constexpr QKeyCombination DeletePaletteKey{Qt::ControlModifier, Qt::Key_Delete};
  static constexpr QKeyCombination AddToPaletteKey{Qt::ControlModifier | Qt::ShiftModifier,
                                                   Qt::Key_Insert};
  static constexpr QKeyCombination ClearHistoryKey{Qt::ControlModifier | Qt::ShiftModifier,
                                                   Qt::Key_Delete};

  // Builds the controls only; files are read by FormCreate.
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // Creation: ExeDir, translation, title, Favourites (shown first), base R. The other
  // palettes are read by the loader from the event loop right after (timerLoaderTimer).
  void FormCreate();
  // Reads the rest of the library (or of a reload of it) at once (the dialog of load errors
  // is left to ShowLoadErrors); the index goes on on its own thread. Nothing to do once the
  // library is complete.
  void FinishLoading();
  bool LibraryLoading() const;
  // The loader runs about this long at a time between events (at least one file a step;
  // tests make it zero to read file by file): a chosen palette's colors first, the headers
  // of the palette folders next.
  std::chrono::nanoseconds LoadSlice = std::chrono::milliseconds(5);
  // While a window just shown waits for its first paint, the loader takes a step this seldom
  // (should the paint never come, say for a window shown minimised).
  static constexpr int FirstPaintWait = 200;  // ms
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
  void edColorNameReturnPressed();    // renames the favourite shown
  void edColorNameEditingFinished();  // the same when the field is left with a new name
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
  // A watcher got no watch from the system and looks every few seconds instead: said on
  // standard error at once, in the status bar once the library is loaded; once.
  void watchPollingBegun(const std::string& problem);
  void timerLoaderTimer();                       // the loader's next step (MainFormLoading.cpp)
  void gridColorsDeletePressed();                // the Delete key removes the current favourite
  int gridColorsCellCount();                     // for assistive tools: the cells with a color
  QString gridColorsCellName(int col, int row);  // "Tomato, #FF6347", or "#FF6347"
  void scColorsWindowActivated();  // opens the colors window and gives it the keyboard
  void btnColorDetailsClick();     // and Ctrl+I: shows the details window
  // Shows `palette` in the grid with entry `entry` current (the details window's choice).
  void ShowLibraryEntry(const TGIMPPalette* palette, int entry);
  // The grid's menu at `globalPos` (the Menu key, Shift+F10, a right click outside
  // Favourites).
  void gridColorsContextPopup(QPoint globalPos);
  // Export palette… (ExportPaletteKey): a file dialog with one filter per format written.
  void actExportPaletteExecute();
  // Writes the palette shown at `file` (the format its extension names, else `format`),
  // atomically, never over the palette's own file; says how it went in the status bar.
  bool ExportPaletteTo(const QString& file, TPaletteFormat format);
  // History and palettes of one's own (MainFormHistory.cpp, MainFormOwnPalettes.cpp).
  void TakeIntoHistory(TColor color);  // a color taken by picking: to the front of History
  void watchHistoryChange();           // History.gpl changed on disk (and settled)
  void actClearHistoryExecute();
  void actNewPaletteExecute();     // these four ask in a dialog, whose answer calls the
  void actSaveAsPaletteExecute();  // functions below
  void actRenamePaletteExecute();
  void actDeletePaletteExecute();
  void actAddToPaletteExecute();  // the current color into the palette of one's own shown
  void NewPalette(const QString& name);
  void SaveAsNewPalette(const QString& name);  // a copy of the palette shown
  void RenameShownPalette(const QString& name);
  void DeleteShownPalette();  // to the trash
  // The grid's context menu, from the keyboard; false: not taken (a right click).
  bool gridColorsContextMenu(bool byKeyboard);
  // ---- end of handlers ----

  bool Picking() const;
  // The window's one voice (MainFormStatus.cpp): a message, or a text pinned over the hints
  // until an empty one is pinned.
  enum class TStatusKind { skMessage, skPinned };
  void ShowStatus(const QString& text, TStatusKind kind = TStatusKind::skMessage);
  // The whole library's colors for nearest and find; nullptr until indexed.
  const TLibraryIndex* LibraryIndex() const;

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
  QTimer* timer = nullptr;  // the picking session's ticks
  TFileSystemWatcher* watchPaletteFolders = nullptr;
  QTimer* timerLoader = nullptr;         // runs the loader's steps while it has work
  IColorPortal* portalPicker = nullptr;  // asks the desktop (Wayland); made when first asked
  TLoupe* Loupe = nullptr;               // the picking session's, a window shown while picking
  QShortcut* scCopyHex = nullptr;        // Ctrl+C
  QShortcut* scCopyCSS = nullptr;        // Ctrl+Shift+C
  QShortcut* scAddFavourite = nullptr;   // AddFavouriteKey
  QShortcut* scColorsWindow = nullptr;   // ColorsWindowKey
  QTimer* timerSave = nullptr;
  TFileSystemWatcher* watchFavourites = nullptr;
  QAction* actUndo = nullptr;
  // Export palette…: in the palettes menu, which is also the grid's menu.
  QAction* actExportPalette = nullptr;
  QToolButton* btnColorDetails = nullptr;
  QShortcut* scDetails = nullptr;       // Ctrl+I
  TDetailsForm* DetailsForm = nullptr;  // made when first shown
  QToolButton* btnPalettes = nullptr;   // beside the chooser: the palettes menu
  QMenu* mnuPalettes = nullptr;         // also the grid's context menu
  QAction* actNewPalette = nullptr;
  QAction* actSaveAsPalette = nullptr;
  QAction* actRenamePalette = nullptr;
  QAction* actDeletePalette = nullptr;
  QAction* actAddToPalette = nullptr;
  QAction* actClearHistory = nullptr;
  TFileSystemWatcher* watchHistory = nullptr;
  QTimer* timerKeptRetry = nullptr;  // a kept palette that could not be saved is tried again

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
  void ShowNearestName(TColor c);  // the name field's "≈ name"
  // The name field shows a long name cut (CutName); what it holds is the whole name while
  // that text is not edited.
  void ShowEntryName(const std::string& name);
  std::string NameFieldText() const;
  std::string FEntryName;  // the whole name behind the name field's text
  void ShowTypedColor(TColor c, const QLineEdit* typing);
  void FinishTyping();
  std::optional<TPanelState> FBeforeTyping;  // the panel when the current typing began
  TPanelState SavePanel() const;
  void RestorePanel(const TPanelState& state);

  // Live picking (MainFormPicking.cpp).
  void StartPicking();
  void StopPicking();
  void ShowPickingHelp();  // the pinned help, with the area's size
  void StepPickingSize(int step);
  void ShowReading();
  void StopByButton();
  void TakeColor();
  void ReadAndShow();
  void MovePointerBy(int dx, int dy);
  bool OverPickButton(QPoint windowPos) const;
  bool PointerOverPickButton() const;
  // The grabs, the ticks, the reading and the loupe (ui/picking); its timer and loupe are
  // the components timer and Loupe.
  TPickingSession* FPickingSession = nullptr;
  enum class TPickPress { ppNone, ppButton, ppElsewhere };
  TPickPress FPickPress = TPickPress::ppNone;  // where a grabbed left press began
  TPanelState FBeforePick;                     // the panel when picking began: Esc brings it back
  std::optional<TColor> FOffButton;            // the last color read off the pick button

  // Copying (MainFormClipboard.cpp).
  void CopyText(const QString& text);

  // Placement (MainFormPlacement.cpp).
  void PlaceOnScreen();
  void KeepPlace();  // at close: where the window is, for the next start
  QString SettingsFile() const;

  std::unique_ptr<TPaletteLibrary> FLibrary;
  TLoadProblems FLoadProblems;  // what the dialog of load problems lists, and when
  void FillChooser();           // MainFormLibraryWatch.cpp
  // The hint of a chooser entry: another program's palette's format and what it cost.
  QString ChooserToolTip(int index) const;  // MainFormLibraryWatch.cpp
  void SetChooserToolTip(int index);
  void ArmPaletteWatch();    // MainFormLibraryWatch.cpp
  void ReloadApplied();      // MainFormLibraryWatch.cpp
  void ShowPollingNotice();  // MainFormLibraryWatch.cpp
  enum class TNotice { nnNone, nnDue, nnShown };
  TNotice FPollingNotice = TNotice::nnNone;
  // MainFormLoading.cpp: the loader's steps and the events they bring.
  std::unique_ptr<TLibraryLoader> FLoader;
  void RunLoader(std::chrono::steady_clock::duration budget);
  void ScheduleLoader();
  void ApplyLoaderEvents();
  void ApplyChooserChanges(const std::vector<TChooserChange>& changes);
  void LibraryLoaded(const std::vector<TLoadError>& problems);
  void ShowLoadProgress();
  void ColorsArrived(const TGIMPPalette* palette, const std::vector<TLoadError>& problems);
  void ShowLoadErrorsWhenDue();
  const TGIMPPalette* FColorsAwaited = nullptr;  // chosen, its colors still being read
  int FEntryAwaited = -1;  // the entry of it to focus then (the details window's choice)
  void HoldLoadForFirstPaint();
  bool FPainted = false;
  TGIMPPalette* FShownPalette = nullptr;  // the chooser's palette, to keep it chosen
  std::string FShownPath;                 // its file, to find it again after a reload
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
  void NoteLockWait(const std::string& path);
  void EndLockWait(const TSaveResult& result);
  QString SaveProblemText(const TSaveResult& result, bool ending) const;
  void ShowFavouritesFile(const std::string& path);
  void ReportSaveResult(const TSaveResult& result);
  void ReportSaveProblem(const QString& key, const QString& message);
  void RefreshFavourites();

  // MainFormExport.cpp
  void CreateExportControls();
  void DescribeExportControls();
  bool FilterGridMenuEvent(QObject* watched, QEvent* event);
  // MainFormHistory.cpp, MainFormOwnPalettes.cpp
  void CreateHistoryControls();
  void ChooseHistoryLocation();
  void WatchHistory();
  void HistoryChanged();
  TFavourites* ShownKept();  // the kept palette shown (Favourites, History, one's own), or null
  QString KeptText(const TFavourites& kept) const;
  void KeptChanged(TFavourites& kept);
  void SaveKeptNow(TFavourites& kept);
  void SaveKeptAtEnd();
  void SaveKeptAtProcessExit();
  void RemoveFromKept(TFavourites& kept, int i);
  void NoteUndoable(const TGIMPPalette* palette);
  bool CanUndoAny();
  bool UndoKeptFirst();
  void CreatePaletteMenu();
  void DescribePaletteMenu();
  void UpdatePaletteActions();
  void EnablePaletteActions();
  bool PaletteActionPossible(const QAction* action);
  bool PaletteActionRefused(const QAction* action);
  void AskPaletteName(const QString& title, const QString& label, const QString& text,
                      void (TMainForm::*done)(const QString&));
  void ShowMadePalette(TGIMPPalette* made, const TSaveResult& result);
  int CurrentKeptEntry();  // the entry of the kept palette shown that the panel shows, or -1
  std::vector<const TGIMPPalette*> FUndoOrder;  // the kept palettes changed, the latest last
  QString FShownKeptProblem;

  // MainFormDetails.cpp
  void CreateDetailsControls();
  void PlaceDetailsForm();
  bool DetailsFormWellPlaced() const;
  bool CSSColorName(std::string_view name, TRGB8& c) const;

  // MainFormRename.cpp
  int CurrentFavourite();  // the favourite the panel shows, or -1
  void TakeTypedName();    // the name field's text becomes that favourite's name
  bool RenameOwnEntry();   // the same in a palette of one's own; false: none shown
  void AnnouncePalette();  // the chooser's new palette, to screen readers
  void NoteRenameUndone(const TRestoration& undone);
  // The text fields typed into since the last removal: their own undo comes first.
  std::set<const QLineEdit*> FEditedSinceRemoval;
  const QLineEdit* FFieldUndoing = nullptr;  // the field given the Ctrl+Z being handled
  QElapsedTimer FLastSave;                   // since the last save that had something to write
  QString FFavouritesToolTip;                // the translated hint, before the line naming the file
  QString FShownSaveProblem;  // the save problem last reported, so it is reported once
  bool FPlaceRead = false;
  std::optional<QPoint> FKeptPlace;  // where the window was closed, as read or last kept
  bool FSaving = false;
  QElapsedTimer FLockWait;     // since the first save that found the lock held, until one passes
  bool FLockWaitSaid = false;  // the status bar said so during this wait
  bool FEnding = false;        // in FormDestroy: a save that fails now is the last one
};

}  // namespace hueglass
