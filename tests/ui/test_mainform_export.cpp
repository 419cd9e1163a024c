// Export palette…: the action, its key and its place in the grid's menu, the file dialog's
// filters, and the file written for the palette shown (read back by the format registry).
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QMenu>
#include <QSignalSpy>

#include "color/FileStamp.h"
#include "formats/PaletteFormats.h"
#include "support/MainFormFixture.h"
#include "ui/widgets/DrawGrid.h"
#include "ui/widgets/StatusBarEx.h"

using namespace hueglass;
using namespace hueglass::test;

// FFolder is the temporary program folder the window runs from, and FForm is the window started
// from it; every test slot calls Start before using either.
class TestMainFormExport : public QObject {
  Q_OBJECT

  std::unique_ptr<TExeFolder> FFolder;
  std::unique_ptr<TMainForm> FForm;

  // Start writes a palette of three colors whose third has a non-ASCII name and the color 12 34
  // 56, starts the window, and shows that palette so an export writes those colors.
  void Start() {
    FFolder = std::make_unique<TExeFolder>();
    FFolder->WritePalette("brand.gpl",
                          PaletteText("Brand", 0, {"255 0 0 Red", "0 0 0", "12 34 56 Grün"}));
    FForm = FFolder->Start();
    const int i = FForm->cbbColorPalettes->findText(QStringLiteral("Brand"));
    QVERIFY(i >= 0);
    FForm->cbbColorPalettes->setCurrentIndex(i);
    // Setting the index and then calling the change handler by hand is how each test here switches
    // palettes.
    FForm->cbbColorPalettesChange();
  }

  QString Status() const { return FForm->StatusBar->currentMessage(); }

 private slots:
  // The dialog test ends with the export dialog still shown, so each file dialog under the form is
  // rejected before the form is destroyed.
  void cleanup() {
    if (FForm)
      for (QFileDialog* d : FForm->findChildren<QFileDialog*>()) d->reject();
    // The form goes before the folder it was started from.
    FForm.reset();
    FFolder.reset();
  }

  void theActionHasAKeyANameAndAPlaceInTheGridMenu() {
    Start();
    QAction* act = FForm->actExportPalette;
    QCOMPARE(act->objectName(), QStringLiteral("actExportPalette"));
    QCOMPARE(act->shortcut(), QKeySequence(TMainForm::ExportPaletteKey));
    QVERIFY(FForm->actions().contains(act));  // the key works anywhere in the window
    QVERIFY(act->text().contains(QStringLiteral("Export palette")));
    QVERIFY(!act->statusTip().isEmpty());
    QVERIFY(FForm->mnuPalettes->actions().contains(act));

    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    FForm->gridColors->setFocus();
    QTRY_VERIFY(FForm->gridColors->hasFocus());
    // Shift+F10 is the keyboard's context-menu key, so the grid must open mnuPalettes on it as a
    // right click would.
    QTest::keyClick(FForm->gridColors, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(FForm->mnuPalettes->isVisible());
    // The popup is hidden so it does not outlive the window that cleanup destroys.
    FForm->mnuPalettes->hide();
  }

  // One filter a format written, the palette's name proposed.
  void theDialogOffersEveryFormat() {
    Start();
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QTest::keySequence(FForm.get(), QKeySequence(TMainForm::ExportPaletteKey));
    QFileDialog* dialog = nullptr;
    // The assignment inside QTRY_VERIFY is retried until a dialog with that object name exists;
    // the extra parentheses mark it as meant.
    QTRY_VERIFY((dialog = FForm->findChild<QFileDialog*>(QStringLiteral("dlgExportPalette"))));
    QTRY_VERIFY(dialog->isVisible());
    const QStringList filters = dialog->nameFilters();
    // Six filters, and each extension matches exactly one of them, so no format is offered twice.
    QCOMPARE(filters.size(), 6);
    for (const char* ext : {"*.gpl", "*.ase", "*.aco", "*.soc", "*.css", "*.json"})
      QVERIFY2(filters.filter(QLatin1String(ext)).size() == 1, ext);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(!dialog->windowTitle().isEmpty());
  }

  void theFileWrittenReadsBackAndTheStatusSaysWhere() {
    Start();
    struct Row {
      const char* file;
      TPaletteFormat format;  // the filter chosen; the extension typed wins
      TPaletteFormat want;
    };
    // On "out.aco" with the Gpl filter, the typed extension decides and the file is Aco; with no
    // extension the chosen filter decides.
    const Row rows[] = {
        {"out.ase", TPaletteFormat::pfAse, TPaletteFormat::pfAse},
        {"out.aco", TPaletteFormat::pfGpl, TPaletteFormat::pfAco},
        {"out.soc", TPaletteFormat::pfSoc, TPaletteFormat::pfSoc},
        {"no-extension", TPaletteFormat::pfAse, TPaletteFormat::pfAse},
    };
    for (const Row& row : rows) {
      const QString path = FFolder->Path(QString::fromLatin1(row.file));
      QVERIFY2(FForm->ExportPaletteTo(path, row.format), row.file);
      QVERIFY2(Status().contains(QStringLiteral("exported")), qPrintable(Status()));
      QVERIFY2(Status().contains(path), qPrintable(Status()));
      TPaletteImport back;
      TFileStamp stamp;
      // The file is read back through the format registry, which reports the format it found.
      QVERIFY(ReadPaletteFile(path.toStdString(), back, stamp));
      QCOMPARE(back.Format, row.want);
      QCOMPARE(back.Palette.Count(), 3);
      // The third entry's name survives the round trip as UTF-8, and its color stays 12 34 56.
      QCOMPARE(QString::fromUtf8(back.Palette.Item(2).Name.View()), QStringLiteral("Grün"));
      QCOMPARE(back.Palette.Item(2).ToColor(), RGBColor(12, 34, 56));
    }
  }

  // Exporting onto the shown palette's own file is refused and leaves its bytes as they were; a
  // folder that does not exist gives another message.
  void aFailedExportSaysSoAndThePaletteFileStays() {
    Start();
    const QByteArray before = FFolder->Read(QStringLiteral("palettes/brand.gpl"));
    QVERIFY(!FForm->ExportPaletteTo(FFolder->Path(QStringLiteral("palettes/brand.gpl")),
                                    TPaletteFormat::pfGpl));
    QVERIFY2(Status().contains(QStringLiteral("own file")), qPrintable(Status()));
    QCOMPARE(FFolder->Read(QStringLiteral("palettes/brand.gpl")), before);
    QVERIFY(!FForm->ExportPaletteTo(FFolder->Path(QStringLiteral("missing/out.ase")),
                                    TPaletteFormat::pfAse));
    QVERIFY2(Status().contains(QStringLiteral("could not be exported")), qPrintable(Status()));
  }
};

QTEST_MAIN(TestMainFormExport)
#include "test_mainform_export.moc"
