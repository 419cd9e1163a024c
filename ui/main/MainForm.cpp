/*
 * Builds and wires the main window, runs its start in two stages and reports what could not be
 * read. The constructor only creates controls and connects signals. FormCreate then reads files in
 * a set order: executable folder, translation, library locations, loader, watchers, exit action,
 * chooser. FLibrary stays null until FormCreate, and the destructor, FormDestroy, ShowLoadErrors
 * and Library all check it. The destructor stops the loader and cuts every child's connection to
 * this window before the controls are destroyed.
 */
#include "ui/main/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <stdexcept>

#include "color/DirectionIsolation.h"
#include "platform/ErrorHandler.h"
#include "platform/ExeDir.h"
#include "platform/ExitAction.h"
#include "platform/FileSystemWatcher.h"
#include "platform/ProgramFiles.h"
#include "platform/Translation.h"
#include "ui/main/FileProblems.h"
#include "ui/main/LoadErrorsDialog.h"
#include "ui/main/ShownProblems.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"
#include "ui/widgets/StatusBarEx.h"

namespace hueglass {

TMainForm::TMainForm(QWidget* parent) : QWidget(parent) {
  CreateControls();
  CreateGridHint();
  CreateFavouritesControls();
  CreateDetailsControls();  // wires itself: its own file
  CreateExportControls();
  CreateHistoryControls();  // so do these two
  CreatePaletteMenu();

  // ---- Wiring ----
  connect(cbbColorPalettes, &QComboBox::activated, this, &TMainForm::cbbColorPalettesChange);
  connect(btnColorFavorites, &QToolButton::clicked, this, &TMainForm::btnColorFavoritesClick);
  connect(btnGetScreenColor, &QToolButton::clicked, this, &TMainForm::btnGetScreenColorClick);
  // The grid's callbacks are plain members, not signals, so a handler's return value, such as
  // whether a cell may become current, reaches the grid.
  gridColors->OnSelectCell = [this](int col, int row) { return gridColorsSelectCell(col, row); };
  gridColors->OnDrawCell = [this](int col, int row, QRect rect, QPainter& painter) {
    gridColorsDrawCell(col, row, rect, painter);
  };
  connect(gridColors, &TDrawGrid::MouseMoved, this, &TMainForm::gridColorsMouseMove);
  connect(gridColors, &TDrawGrid::MouseReleased, this, &TMainForm::gridColorsMouseUp);
  for (QLineEdit* edit : {edColorR, edColorG, edColorB, edColorHex}) {
    // Each lambda captures its own field, which is how the shared handler knows which of the four
    // changed.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { edColorBChange(edit); });
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { edColorBExit(edit); });
  }
  connect(edColorName, &QLineEdit::returnPressed, this, &TMainForm::edColorNameReturnPressed);
  connect(edColorName, &QLineEdit::editingFinished, this, &TMainForm::edColorNameEditingFinished);
  for (QRadioButton* rb : {rbColorH, rbColorS, rbColorV, rbColorR, rbColorG, rbColorB})
    connect(rb, &QRadioButton::clicked, this, [this, rb] { rbColorHClick(rb); });
  connect(shpColor, &TColorSwatch::ContextPopup, this, &TMainForm::shpColorContextPopup);
  connect(shpColor, &TColorSwatch::DoubleClicked, this, &TMainForm::shpColorDblClick);
  connect(shpColor, &TColorSwatch::ColorChanged, this, &TMainForm::ShowNearestName);
  connect(timer, &QTimer::timeout, this, &TMainForm::timerTimer);
  connect(watchPaletteFolders, &TFileSystemWatcher::PathsChanged, this,
          &TMainForm::watchPaletteFoldersChange);
  connect(timerLoader, &QTimer::timeout, this, &TMainForm::timerLoaderTimer);
  connect(scCopyHex, &QShortcut::activated, this, &TMainForm::scCopyHexActivated);
  connect(scCopyCSS, &QShortcut::activated, this, &TMainForm::scCopyCSSActivated);
  for (QLineEdit* edit : PanelEdits()) {
    edit->installEventFilter(this);  // Ctrl+C and Ctrl+Z, see eventFilter
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { NoteTyping(edit); });
  }
  connect(timerSave, &QTimer::timeout, this, &TMainForm::timerSaveTimer);
  connect(watchFavourites, &TFileSystemWatcher::PathsChanged, this,
          &TMainForm::watchFavouritesChange);
  // Both watchers share one handler for falling back to polling.
  for (TFileSystemWatcher* watcher : {watchFavourites, watchPaletteFolders})
    connect(watcher, &TFileSystemWatcher::PollingBegun, this, &TMainForm::watchPollingBegun);
  connect(actUndo, &QAction::triggered, this, &TMainForm::actUndoExecute);
  connect(gridColors, &TDrawGrid::DeletePressed, this, &TMainForm::gridColorsDeletePressed);
  gridColors->OnCellCount = [this] { return gridColorsCellCount(); };
  gridColors->OnCellName = [this](int col, int row) { return gridColorsCellName(col, row); };
  // The Insert key runs the favourites button's handler, so the key and the button add alike.
  connect(scAddFavourite, &QShortcut::activated, this, &TMainForm::btnColorFavoritesClick);
  connect(scColorsWindow, &QShortcut::activated, this, &TMainForm::scColorsWindowActivated);
  connect(actExportPalette, &QAction::triggered, this, &TMainForm::actExportPaletteExecute);
}

TMainForm::~TMainForm() {
  // The loader holds the library by reference; ending it here stops it while the library and the
  // controls are still alive.
  FLoader.reset();                       // its index thread stops within a step
  // Only FormCreate sets an exit action, and that action captures this window, so it is cleared
  // before the window goes.
  if (FLibrary) SetExitAction(nullptr);  // one window owns the exit save: the last made
  // Destroying the controls moves the focus and ends an edit: no handler may run on this
  // half-destroyed window then.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void TMainForm::FormCreate() {
  // Kept when already set, so an earlier InitExeDir call stands.
  if (ExeDir.empty()) InitExeDir();

  // The text domain comes first: everything translated below depends on it.
  UseTextDomain(ExeBaseName, ProgramFiles().LocaleDir());
  TranslateComponent(this);
  DescribeControls();
  DescribeExportControls();
  DescribePaletteMenu();

  const QString title = Tr("Hueglass");
  QApplication::setApplicationDisplayName(title);
  setWindowTitle(title);

  FLibrary = std::make_unique<TPaletteLibrary>(ExeDir, TranslateText);
  // The favourites and history locations are chosen before the palette folders are set and before
  // the loader reads the library.
  ChooseFavouritesLocation();
  ChooseHistoryLocation();
  FLibrary->SetPaletteFolders(ProgramFiles().PaletteFolders());
  FLoader = std::make_unique<TLibraryLoader>(*FLibrary, ProgramFiles().IndexCachePath());
  FLoader->SetWantIndex(true);
  FLoader->Load();
  // Marks the start of a load, for deciding when the load problems' dialog is due.
  FLoadProblems.LoadBegun();
  FFavouritesToolTip = btnColorFavorites->toolTip();
  ShowFavouritesFile(FLibrary->Favourites().SaveTarget());
  WatchFavourites();
  WatchHistory();
  // At process exit, Favourites is saved first, then the other kept palettes.
  SetExitAction([this] {
    SaveAtProcessExit();
    SaveKeptAtProcessExit();
  });
  // Favourites saved beside the file earlier are in the list now: into the file with them.
  if (FLibrary->Favourites().Returning()) SaveFavouritesNow();
  if (FLibrary->History().Returning()) SaveKeptNow(FLibrary->History());
  FillChooser();
  // Even with nothing left to read: the errors are shown from the event loop.
  ScheduleLoader();

  // Neither setCurrentIndex nor setChecked emits the user signals wired above (activated,
  // clicked), so both handlers are called by hand.
  cbbColorPalettes->setCurrentIndex(0);
  cbbColorPalettesChange();

  rbColorR->setChecked(true);
  rbColorHClick(rbColorR);
}

void TMainForm::ShowLoadErrors() {
  FinishLoading();
  if (!FLibrary || !FLoadProblems.DialogDue()) return;
  // A broken file of the system's is told of once, not at every start.
  const std::vector<TLoadError> errors =
      TShownProblems(SettingsFile()).ToShow(FLoadProblems.TakeWaiting(), UserCanChange);
  if (errors.empty()) return;
  const std::string palettes = FLibrary->PalettesDir();
  const std::string favourites = FLibrary->Favourites().Path();
  QList<TLoadErrorsDialog::TLine> lines;
  QString note;
  for (const TLoadError& e : errors) {
    // Palette files by their name in palettes/, anything else by its whole path.
    const bool inPalettes = e.Path.size() > palettes.size() && e.Path.rfind(palettes, 0) == 0;
    const std::string file = inPalettes ? e.Path.substr(palettes.size()) : e.Path;
    lines.append({QString::fromUtf8(IsolateDirection(file)), FileProblemText(e.Code, e.Message)});
    // The note is set only when the favourites file is among the errors and the library marks it
    // unreadable.
    if (e.Path == favourites && FLibrary->Favourites().Unreadable())
      note = Tr("Favourites.gpl is left as it is. The favourites you add are saved beside it, "
                "in %1.")
                 .arg(QString::fromUtf8(FLibrary->Favourites().SaveTarget()));
  }
  // Favourites first, then by name: the folder's own order means nothing to the user.
  std::stable_sort(lines.begin(), lines.end(), [&](const auto& a, const auto& b) {
    const bool aFav = a.File == QString::fromUtf8(favourites);
    const bool bFav = b.File == QString::fromUtf8(favourites);
    // Favourites sorts before everything else; other lines compare by name without case.
    // stable_sort keeps equal names in the order of the errors.
    if (aFav != bFav) return aFav;
    return a.File.compare(b.File, Qt::CaseInsensitive) < 0;
  });
  auto* dialog = new TLoadErrorsDialog(lines, note, this);
  // Closing frees the dialog. open() shows it window-modal and returns at once, so the caller is
  // not blocked.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

void TMainForm::FormDestroy() {
  // Nothing to save when FormCreate never ran.
  if (!FLibrary) return;
  SaveFavouritesAtEnd();
  SaveKeptAtEnd();
}

TPaletteLibrary& TMainForm::Library() {
  // Throws rather than dereferencing a null library.
  if (!FLibrary) throw std::logic_error("TMainForm::Library() before FormCreate()");
  return *FLibrary;
}

}  // namespace hueglass
