// Export palette…: the palette shown, written in a format of the user's choice through the
// same writers as --convert (formats/PaletteWriters.h). In the palettes menu, which is the
// grid's menu too (the Menu key, Shift+F10, a right click outside a kept palette), and on its key.
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <exception>
#include <filesystem>
#include <string>

#include "color/PaletteFileError.h"
#include "color/PathText.h"
#include "color/SaveFile.h"
#include "formats/PaletteWriters.h"
#include "platform/Translation.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/DrawGrid.h"

namespace hueglass {

namespace {

constexpr const char* TextExport = N_("&Export palette…");
constexpr const char* HintExport =
    N_("Write the palette shown to a file, in a format other programs read");
constexpr const char* TitleExport = N_("Export palette");

// The dialog's filter of a format: "Adobe Swatch Exchange (*.ase)".
QString FilterOf(TPaletteFormat format) {
  return QStringLiteral("%1 (*%2)")
      .arg(TranslateText(FormatTitle(format)).c_str(),
           QString::fromLatin1(WrittenExtension(format).data(),
                               static_cast<qsizetype>(WrittenExtension(format).size())));
}

// A palette's name as a file name: no folder separators, no leading dot.
QString FileNameOf(const std::string& name) {
  QString text = QString::fromUtf8(name).trimmed();
  for (QChar& c : text)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
      c = QLatin1Char('_');
  while (text.startsWith(QLatin1Char('.'))) text.remove(0, 1);
  return text.isEmpty() ? QStringLiteral("palette") : text;
}

}  // namespace

void TMainForm::CreateExportControls() {
  actExportPalette = new QAction(this);
  actExportPalette->setObjectName(QStringLiteral("actExportPalette"));
  actExportPalette->setShortcut(ExportPaletteKey);
  actExportPalette->setShortcutContext(Qt::WindowShortcut);
  addAction(actExportPalette);

  // The palettes menu (MainFormOwnPalettes.cpp) is the grid's menu too; right clicks in a
  // kept palette remove a color: only the keys open the menu there.
  gridColors->installEventFilter(this);
  gridColors->viewport()->installEventFilter(this);
}

void TMainForm::DescribeExportControls() {
  actExportPalette->setText(Tr(TextExport));
  actExportPalette->setToolTip(Tr(HintExport) + QStringLiteral(" (") +
                               actExportPalette->shortcut().toString(QKeySequence::NativeText) +
                               QLatin1Char(')'));
  actExportPalette->setStatusTip(Tr(HintExport));
}

bool TMainForm::FilterGridMenuEvent(QObject* watched, QEvent* event) {
  if (watched != gridColors && watched != gridColors->viewport()) return false;
  if (event->type() == QEvent::ContextMenu) {
    const auto* menu = static_cast<QContextMenuEvent*>(event);
    if (menu->reason() != QContextMenuEvent::Mouse) return gridColorsContextMenu(true);
    if (ShownKept() != nullptr) return false;
    gridColorsContextPopup(menu->globalPos());
    return true;
  }
  if (event->type() == QEvent::KeyPress && watched == gridColors) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)
      return gridColorsContextMenu(true);
  }
  return false;
}

void TMainForm::gridColorsContextPopup(QPoint globalPos) {
  UpdatePaletteActions();
  mnuPalettes->popup(globalPos);
}

void TMainForm::actExportPaletteExecute() {
  const TGIMPPalette* p = DisplayedPalette();
  if (!p) return;
  auto* dialog = new QFileDialog(this, Tr(TitleExport));
  dialog->setObjectName(QStringLiteral("dlgExportPalette"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const TPaletteFormat f : WrittenFormats) filters << FilterOf(f);
  dialog->setNameFilters(filters);
  dialog->setDefaultSuffix(QStringLiteral("gpl"));
  dialog->setDirectory(QDir::homePath());
  dialog->selectFile(FileNameOf(p->Name) + QStringLiteral(".gpl"));
  // The suffix follows the filter chosen, so the file is what its name says.
  connect(dialog, &QFileDialog::filterSelected, dialog, [dialog, filters](const QString& filter) {
    const qsizetype i = filters.indexOf(filter);
    if (i < 0) return;
    const std::string_view ext = WrittenExtension(WrittenFormats[i]);
    dialog->setDefaultSuffix(QString::fromLatin1(ext.data() + 1, qsizetype(ext.size()) - 1));
  });
  connect(dialog, &QFileDialog::fileSelected, this, [this, dialog, filters](const QString& file) {
    const qsizetype i = filters.indexOf(dialog->selectedNameFilter());
    ExportPaletteTo(file, i >= 0 ? WrittenFormats[i] : TPaletteFormat::pfGpl);
  });
  dialog->open();
}

bool TMainForm::ExportPaletteTo(const QString& file, TPaletteFormat format) {
  const TGIMPPalette* p = DisplayedPalette();
  if (!p) return false;
  const std::string path = file.toStdString();
  // The extension typed wins over the filter: a file is what its name says.
  if (const auto named = WrittenFormatOfPath(path)) format = *named;
  const QString shown = QDir::toNativeSeparators(file);
  if (!FLibrary->ColorsRead(*p)) {
    ShowStatus(Tr("The palette is still being read: export it once its colors show."));
    return false;
  }
  std::error_code ec;
  const std::string source =
      FLibrary->PalettePath(p).empty() ? FLibrary->Favourites().Path() : FLibrary->PalettePath(p);
  if (std::filesystem::equivalent(PathOf(source), PathOf(path), ec)) {
    ShowStatus(Tr("%1 is the palette's own file: it is left as it is.").arg(shown));
    return false;
  }
  try {
    TGIMPPalette copy = p->Clone();
    if (p == FLibrary->Favourites().Palette()) copy.Name = FLibrary->FavouritesText();
    if (copy.Name.empty()) copy.Name = QFileInfo(file).completeBaseName().toStdString();
    SaveFileAtomically(path, WritePalette(format, copy));
  } catch (const std::exception& e) {
    const auto* fileError = dynamic_cast<const TPaletteFileError*>(&e);
    ShowStatus(Tr("The palette could not be exported to %1: %2")
                   .arg(shown, QString::fromStdString(fileError ? fileError->code().message()
                                                                : std::string(e.what()))));
    return false;
  }
  ShowStatus(Tr("Palette exported to %1").arg(shown));
  return true;
}

}  // namespace hueglass
