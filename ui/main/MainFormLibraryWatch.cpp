// The chooser follows the palette folders: a palette added, changed or removed while the
// program runs is shown without a restart. Favourites is never reloaded here.
#include <QComboBox>
#include <QStringList>
#include <cstdio>
#include <algorithm>
#include <string>

#include "color/DirectionIsolation.h"
#include "platform/FileSystemWatcher.h"
#include "platform/Translation.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/DrawGrid.h"

namespace hueglass {

namespace {

const char* FormatText(TPaletteFormat format) {
  switch (format) {
    case TPaletteFormat::pfGpl: return N_("GIMP palette");
    case TPaletteFormat::pfSoc: return N_("LibreOffice color table");
    case TPaletteFormat::pfScribus: return N_("Scribus swatches");
    case TPaletteFormat::pfSwatchBooker: return N_("SwatchBooker swatch book");
    case TPaletteFormat::pfKrita: return N_("Krita palette");
    case TPaletteFormat::pfAse: return N_("Adobe Swatch Exchange");
    case TPaletteFormat::pfAco: return N_("Photoshop swatches");
    case TPaletteFormat::pfPaintNet: return N_("Paint.NET palette");
    case TPaletteFormat::pfJasc: return N_("JASC palette");
    case TPaletteFormat::pfCss: return N_("CSS custom properties");
    case TPaletteFormat::pfTokens: return N_("Design tokens");
  }
  return "";
}

}  // namespace

// Another program's palette says what it is and what showing it in sRGB cost: the colors
// approximated, the entries left out, the problems met. A GIMP palette read cleanly needs
// no hint.
QString TMainForm::ChooserToolTip(int index) const {
  const TPaletteList& list = FLibrary->List();
  const TPaletteNotes* notes = FLibrary->PaletteNotes(&list.Palette(index));
  if (!notes || (notes->Format == TPaletteFormat::pfGpl && notes->Approximated == 0 &&
                 notes->Skipped == 0 && notes->Problems.empty()))
    return QString();
  QStringList lines{
      Tr(FormatText(notes->Format)),
      QString::fromUtf8(IsolateDirection(FLibrary->PalettePath(&list.Palette(index))))};
  if (notes->Approximated > 0)
    lines << Tr("Colors approximated (converted from CMYK or clipped into sRGB): %1")
                 .arg(notes->Approximated);
  if (notes->Skipped > 0) lines << Tr("Entries skipped (no color to show): %1").arg(notes->Skipped);
  constexpr std::size_t kShownProblems = 5;
  for (std::size_t i = 0; i < notes->Problems.size() && i < kShownProblems; ++i)
    lines << QString::fromUtf8(IsolateDirection(notes->Problems[i]));
  if (notes->Problems.size() > kShownProblems)
    lines << Tr("Further problems: %1").arg(notes->Problems.size() - kShownProblems);
  return lines.join(QLatin1Char('\n'));
}

void TMainForm::SetChooserToolTip(int index) {
  const QString tip = ChooserToolTip(index);
  if (!tip.isEmpty() || !cbbColorPalettes->itemData(index, Qt::ToolTipRole).isNull())
    cbbColorPalettes->setItemData(index, tip.isEmpty() ? QVariant() : QVariant(tip),
                                  Qt::ToolTipRole);
}

void TMainForm::FillChooser() {
  cbbColorPalettes->clear();
  const TPaletteList& list = FLibrary->List();
  QStringList texts;
  texts.reserve(list.Count());
  for (int i = 0; i < list.Count(); ++i) texts << QString::fromUtf8(list.Text(i));
  cbbColorPalettes->addItems(texts);
  for (int i = 1; i < list.Count(); ++i) SetChooserToolTip(i);
}

// The folders only: a file written, added or removed in one is found by its stamp, so a
// folder of any number of palettes costs one watch.
void TMainForm::ArmPaletteWatch() {
  std::vector<std::string> dirs;
  for (const TPaletteFolder& folder : FLibrary->PaletteFolders()) dirs.push_back(folder.Dir);
  watchPaletteFolders->SetPaths(dirs);
}

void TMainForm::watchPollingBegun(const std::string& problem) {
  if (FPollingNotice != TNotice::nnNone) return;
  FPollingNotice = TNotice::nnDue;
  const QByteArray line =
      Tr("hueglass: changes by other programs to Favourites and the palette folders are seen "
         "every %1 s, not at once: %2")
          .arg(TFileSystemWatcher::DefaultPollInterval / 1000)
          .arg(QString::fromLocal8Bit(problem))
          .toLocal8Bit() +
      "\n";
  std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
  std::fflush(stderr);
  ShowPollingNotice();
}

// After the load's progress, which would hide it at once.
void TMainForm::ShowPollingNotice() {
  if (FPollingNotice != TNotice::nnDue || LibraryLoading()) return;
  FPollingNotice = TNotice::nnShown;
  // As much as the window's width holds; standard error has the reason.
  ShowStatus(Tr("Changes by other programs show with a delay."));
}

// Read in steps as the load is: a large file in a palette folder holds nothing up. The
// chooser and the grid stay as they are until every header is read.
void TMainForm::watchPaletteFoldersChange() {
  if (!FLoader) return;
  FLoader->Reload();
  FLoadProblems.LoadBegun();
  RunLoader(LoadSlice);  // a folder of small files is read at once
}

// The palette shown stays selected while its file is there; the grid and the panel are
// shown afresh only when its colors changed (a palette kept with its colors is the very
// object shown before), or Favourites when the file went away.
void TMainForm::ReloadApplied() {
  const TPaletteList& list = FLibrary->List();
  bool textsSame = cbbColorPalettes->count() == list.Count();
  for (int i = 0; textsSame && i < list.Count(); ++i)
    textsSame = cbbColorPalettes->itemText(i) == QString::fromUtf8(list.Text(i));
  if (!textsSame) FillChooser();
  // The same names may come from changed files: their hints are made again.
  for (int i = 1; textsSame && i < list.Count(); ++i) SetChooserToolTip(i);

  // A kept palette (Favourites, History, one's own) is the same object while it is there.
  const int kept = FLibrary->KeptOf(FShownPalette) ? list.IndexOfPalette(FShownPalette) : -1;
  int index = std::max(0, kept);
  for (int i = 1; kept < 0 && !FShownPath.empty() && i < list.Count(); ++i)
    if (FLibrary->PalettePath(&list.Palette(i)) == FShownPath) index = i;
  TGIMPPalette* now = &FLibrary->List().Palette(index);
  // A palette whose colors were still being read is read afresh.
  const bool same = kept >= 0 || (now == FShownPalette && FLibrary->ColorsRead(*now) &&
                                  FLoader->ColorsReading() != now);
  cbbColorPalettes->setCurrentIndex(index);
  if (same) {
    FColorsAwaited = nullptr;
    gridColors->viewport()->update();
  } else {
    cbbColorPalettesChange();
  }
}

}  // namespace hueglass
