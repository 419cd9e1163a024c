/*
 * The color details tool window: the current color in nine notations with copy buttons, where it
 * was read from the screen, its nearest name and nearest palette colors, a search by name or hex,
 * contrast against white, black and a second color, and how three color-vision deficiencies see
 * both colors. SetColor stores FColor and refreshes the parts that depend on it, while the nearest
 * list is rebuilt only while the window is visible and showEvent catches up. The palette index,
 * palette names, favourites, status line and entry display come through FSource's callbacks, which
 * may be empty. FShownFor keeps the hex the nearest list was built for, and clearing it forces a
 * rebuild. FSecond is the second color, fed by its edit, the "Use current" button and the
 * favourites box.
 */
#include "ui/details/DetailsForm.h"

#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "color/ColorNotations.h"
#include "color/ColorParse.h"
#include "color/ColorVision.h"
#include "color/Contrast.h"
#include "color/ShownArgument.h"
#include "library/ColorDescription.h"
#include "platform/QtColor.h"
#include "platform/Translation.h"
#include "ui/picking/PickingSession.h"

namespace hueglass {

namespace {

// The labels and accessible names, in the order of the texts array in ShowNotations; index i also
// gets Ctrl+(i+1), so hex is Ctrl+1 and ShowNearest reads edNotation[0] as its key.
constexpr const char* kNotationNames[TDetailsForm::NotationCount] = {
    "hex", "rgb()", "hsl()", "hwb()", "lab()", "lch()", "oklab()", "oklch()", "display-p3"};
// Object names of the edits, in the same order as kNotationNames.
constexpr const char* kNotationObjects[TDetailsForm::NotationCount] = {
    "edHex", "edRGB", "edHSL", "edHWB", "edLab", "edLCH", "edOKLab", "edOKLCH", "edP3"};
// %1 is the digit of the notation's shortcut, i + 1.
constexpr const char* HintCopy = N_("Copy this notation (Ctrl+%1)");
// The nearest list is made tall enough for exactly this many rows.
constexpr int kNearestRows = 5;
// One column for each header set in CreateControls and each cell in ShowContrast.
constexpr int kContrastColumns = 7;
// Side of a swatch icon in pixels; it is also the least row height in CreateControls.
constexpr int kSwatchSize = 12;
// One column for each header of tblVision and each cell in ShowVision.
constexpr int kVisionColumns = 5;
// Indexed by table row, in step with kDeficiencies; ShowVision uses these names at full severity.
constexpr const char* kVisionNames[3] = {N_("protanopia"), N_("deuteranopia"), N_("tritanopia")};
// Used instead of kVisionNames when the severity is below 100 %.
constexpr const char* kAnomalyNames[3] = {N_("protanomaly"), N_("deuteranomaly"),
                                          N_("tritanomaly")};
// Qt::UserRole holds the palette and UserRole + 1 the entry, so the group hex takes the next role;
// a non-empty value marks a group line for lstEntryActivated.
constexpr int kGroupRole = Qt::UserRole + 2;  // the hex of a line that stands for several

// Resolves the color first, then splits it into its three 8-bit channels.
TRGB8 RGBOf(TColor c) {
  const TColor r = ResolveColor(c);
  return {RedOf(r), GreenOf(r), BlueOf(r)};
}

// Converts using the string's length, so a decoded character never ends the text early.
QString U(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// A new pixmap filled with the color for each call; nothing is cached.
QIcon SwatchIcon(const TRGB8& c) {
  QPixmap pixmap(kSwatchSize, kSwatchSize);
  pixmap.fill(QColor(c.R, c.G, c.B));
  return QIcon(pixmap);
}

// An adapter that DeltaEText takes as its translator.
std::string TranslateStd(const std::string& id) { return TranslateText(id); }

}  // namespace

// Builds "name (palette, hex)", adding ", ΔE …" when withDistance is set; an entry without a name
// shows its hex in the name's place as well as inside the brackets.
QString EntryLine(const TLibraryHit& hit, const std::string& paletteName, bool withDistance) {
  const QString hex = U(Notations(hit.Color).Hex);
  const QString name = hit.Name.empty() ? hex : U(CutName(hit.Name));
  QString line = name + QStringLiteral(" (") + U(paletteName) + QStringLiteral(", ") + hex;
  if (withDistance) line += QStringLiteral(", ΔE ") + U(DeltaEText(hit.DeltaE, TranslateStd));
  return line + QStringLiteral(")");
}

// Builds "hex, distance, where", where distance is "exact" only for a ΔE of exactly 0. For
// example, 3 entries in one palette "Web" at ΔE 0 give "hex, exact, 3 times in Web".
QString GroupLine(const TLibraryIndex::TColorGroup& group, const std::string& paletteName) {
  const QString hex = U(Notations(group.First.Color).Hex);
  const QString distance =
      group.First.DeltaE == 0
          ? Tr("exact")
          : QStringLiteral("ΔE ") + U(DeltaEText(group.First.DeltaE, TranslateStd));
  // Several palettes are counted as palettes; one palette counts its entries and names that
  // palette.
  const QString where = group.Palettes > 1
                            ? Tr("in %1 palettes").arg(group.Palettes)
                            : Tr("%1 times in %2").arg(group.Entries).arg(U(paletteName));
  return hex + QStringLiteral(", ") + distance + QStringLiteral(", ") + where;
}

// Notations, contrast and vision are filled at once; the nearest list waits for showEvent, which
// needs the index.
TDetailsForm::TDetailsForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
  CreateControls();
  ShowNotations();
  ShowContrast();
  ShowVision();
}

// Rows are added top to bottom, so the order of the calls below is the order on screen.
void TDetailsForm::CreateControls() {
  setObjectName(QStringLiteral("DetailsForm"));
  setWindowTitle(Tr("Color Details"));
  auto* layout = new QVBoxLayout(this);

  auto* notations = new QGridLayout;
  for (int i = 0; i < NotationCount; ++i) {
    auto* label = new QLabel(QString::fromLatin1(kNotationNames[i]), this);
    edNotation[i] = new QLineEdit(this);
    edNotation[i]->setObjectName(QString::fromLatin1(kNotationObjects[i]));
    edNotation[i]->setReadOnly(true);
    edNotation[i]->setMinimumWidth(220);
    edNotation[i]->setAccessibleName(QString::fromLatin1(kNotationNames[i]));
    label->setBuddy(edNotation[i]);
    btnCopy[i] = new QToolButton(this);
    btnCopy[i]->setObjectName(QStringLiteral("btnCopy%1").arg(i + 1));
    btnCopy[i]->setText(Tr("Copy"));
    btnCopy[i]->setToolTip(Tr(HintCopy).arg(i + 1));
    btnCopy[i]->setAccessibleName(Tr("Copy %1").arg(QString::fromLatin1(kNotationNames[i])));
    btnCopy[i]->setFocusPolicy(Qt::StrongFocus);
    notations->addWidget(label, i, 0);
    notations->addWidget(edNotation[i], i, 1);
    notations->addWidget(btnCopy[i], i, 2);
    // Digit key codes are consecutive, so Key_1 + i gives Ctrl+1 for hex up to Ctrl+9 for the last
    // of nine notations.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | (Qt::Key_1 + i)), this);
    // The shortcut and the button both capture the same index and go through btnCopyClick.
    connect(shortcut, &QShortcut::activated, this, [this, i] { btnCopyClick(i); });
    connect(btnCopy[i], &QToolButton::clicked, this, [this, i] { btnCopyClick(i); });
  }
  layout->addLayout(notations);
  CreateScreenRow(layout);

  auto* nameRow = new QHBoxLayout;
  auto* nameLabel = new QLabel(Tr("Name:"), this);
  lblNameValue = new QLabel(this);
  lblNameValue->setObjectName(QStringLiteral("lblNameValue"));
  // Selectable so that the name can be copied.
  lblNameValue->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Its text is its accessible name, so a screen reader reads the name itself.
  lblNameValue->setAccessibleDescription(Tr("Nearest name"));
  nameRow->addWidget(nameLabel);
  nameRow->addWidget(lblNameValue, 1);
  layout->addLayout(nameRow);
  CreateRecentRow(layout);  // DetailsRecent.cpp

  auto* nearestLabel = new QLabel(Tr("Nearest colors in your palettes:"), this);
  lstNearest = new QListWidget(this);
  lstNearest->setObjectName(QStringLiteral("lstNearest"));
  lstNearest->setAccessibleName(Tr("Nearest in your palettes"));
  lstNearest->setToolTip(
      Tr("Enter or a double click shows the entry in the main window, or "
         "lists the entries of a color that several have"));
  nearestLabel->setBuddy(lstNearest);
  // The larger of a text line and a swatch, plus 4 pixels. For example, a 15-pixel font gives 19,
  // so five nearest rows take 95 pixels plus the frame.
  const int rowHeight = std::max(fontMetrics().height(), kSwatchSize) + 4;
  lstNearest->setFixedHeight(rowHeight * kNearestRows + 2 * lstNearest->frameWidth());
  layout->addWidget(nearestLabel);
  layout->addWidget(lstNearest);

  auto* findLabel = new QLabel(Tr("&Find by name or hex:"), this);
  edFind = new QLineEdit(this);
  edFind->setObjectName(QStringLiteral("edFind"));
  edFind->setAccessibleName(Tr("Find by name or hex"));
  edFind->setClearButtonEnabled(true);
  findLabel->setBuddy(edFind);
  lstFind = new QListWidget(this);
  lstFind->setObjectName(QStringLiteral("lstFind"));
  lstFind->setAccessibleName(Tr("Found entries"));
  lstFind->setToolTip(Tr("Enter or a double click shows the entry in the main window"));
  layout->addWidget(findLabel);
  layout->addWidget(edFind);
  // At least four rows, and stretch 1 gives it any spare height of the window.
  lstFind->setMinimumHeight(rowHeight * 4 + 2 * lstFind->frameWidth());
  layout->addWidget(lstFind, 1);
  lblFindCount = new QLabel(this);
  lblFindCount->setObjectName(QStringLiteral("lblFindCount"));
  lblFindCount->hide();
  layout->addWidget(lblFindCount);

  auto* secondRow = new QHBoxLayout;
  auto* secondLabel = new QLabel(Tr("&Second color:"), this);
  edSecondColor = new QLineEdit(this);
  edSecondColor->setObjectName(QStringLiteral("edSecondColor"));
  edSecondColor->setAccessibleName(Tr("Second color"));
  edSecondColor->setToolTip(
      Tr("Type a color to compare with: #RRGGBB, rgb(), hsl(), hwb(), lab(), lch(), oklab(), "
         "oklch() or a CSS name"));
  // The edit starts showing black; this sets only the text, not FSecond.
  edSecondColor->setText(QStringLiteral("#000000"));
  secondLabel->setBuddy(edSecondColor);
  btnSecondCurrent = new QToolButton(this);
  btnSecondCurrent->setObjectName(QStringLiteral("btnSecondCurrent"));
  btnSecondCurrent->setText(Tr("Use current"));
  btnSecondCurrent->setToolTip(Tr("Compare with the current color from now on"));
  btnSecondCurrent->setFocusPolicy(Qt::StrongFocus);
  cbbSecondFavourite = new QComboBox(this);
  cbbSecondFavourite->setObjectName(QStringLiteral("cbbSecondFavourite"));
  cbbSecondFavourite->setAccessibleName(Tr("Second color from Favourites"));
  cbbSecondFavourite->setToolTip(Tr("Compare with a favourite"));
  secondRow->addWidget(secondLabel);
  secondRow->addWidget(edSecondColor);
  secondRow->addWidget(btnSecondCurrent);
  secondRow->addWidget(cbbSecondFavourite, 1);
  layout->addLayout(secondRow);
  lblSecondProblem = new QLabel(this);
  lblSecondProblem->setObjectName(QStringLiteral("lblSecondProblem"));
  lblSecondProblem->setWordWrap(true);
  lblSecondProblem->hide();
  layout->addWidget(lblSecondProblem);

  tblContrast = new QTableWidget(3, kContrastColumns, this);
  tblContrast->setObjectName(QStringLiteral("tblContrast"));
  tblContrast->setAccessibleName(Tr("Contrast (WCAG 2)"));
  tblContrast->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblContrast->setTabKeyNavigation(false);  // one Tab stop; the arrows move inside
  tblContrast->verticalHeader()->hide();
  tblContrast->setHorizontalHeaderLabels({Tr("Contrast with"), Tr("Ratio"), QStringLiteral("AA"),
                                          Tr("AA large"), QStringLiteral("AAA"), Tr("AAA large"),
                                          Tr("Non-text")});
  tblContrast->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tblContrast->horizontalHeader()->setStretchLastSection(true);
  tblContrast->verticalHeader()->setDefaultSectionSize(rowHeight + 2);
  tblContrast->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tblContrast->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tblContrast->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  // Exactly the header, three rows and the frame, so that with the scroll bars off nothing is
  // hidden.
  tblContrast->setFixedHeight(tblContrast->horizontalHeader()->sizeHint().height() +
                              3 * (rowHeight + 2) + 2 * tblContrast->frameWidth());
  layout->addWidget(new QLabel(Tr("Contrast (WCAG 2), at least 4.5 : 1 for AA:"), this));
  layout->addWidget(tblContrast);

  auto* severityRow = new QHBoxLayout;
  auto* severityLabel = new QLabel(Tr("Color vision, se&verity:"), this);
  spnSeverity = new QSpinBox(this);
  spnSeverity->setObjectName(QStringLiteral("spnSeverity"));
  // Both controls span 0 to 100; the slider feeds the spin box here, and the spin box feeds the
  // slider in spnSeverityChange.
  spnSeverity->setRange(0, 100);
  spnSeverity->setValue(100);
  spnSeverity->setSuffix(QStringLiteral(" %"));
  spnSeverity->setAccessibleName(Tr("Severity of the color-vision deficiencies"));
  spnSeverity->setToolTip(Tr("100 %: the cone type is missing; less: it is shifted"));
  severityLabel->setBuddy(spnSeverity);
  sldSeverity = new QSlider(Qt::Horizontal, this);
  sldSeverity->setObjectName(QStringLiteral("sldSeverity"));
  sldSeverity->setRange(0, 100);
  sldSeverity->setValue(100);
  sldSeverity->setPageStep(10);
  sldSeverity->setAccessibleName(Tr("Severity of the color-vision deficiencies"));
  severityRow->addWidget(severityLabel);
  severityRow->addWidget(spnSeverity);
  severityRow->addWidget(sldSeverity, 1);
  layout->addLayout(severityRow);

  tblVision = new QTableWidget(3, kVisionColumns, this);
  tblVision->setObjectName(QStringLiteral("tblVision"));
  tblVision->setAccessibleName(Tr("The colors as seen with color-vision deficiencies"));
  tblVision->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblVision->verticalHeader()->hide();
  tblVision->setHorizontalHeaderLabels({Tr("Seen with"), Tr("Current color"), Tr("Second color"),
                                        Tr("Ratio"), QStringLiteral("AA")});
  tblVision->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tblVision->horizontalHeader()->setStretchLastSection(true);
  tblVision->verticalHeader()->setDefaultSectionSize(rowHeight + 2);
  tblVision->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tblVision->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Sized like tblContrast, to the header plus its three rows.
  tblVision->setFixedHeight(tblVision->horizontalHeader()->sizeHint().height() +
                            3 * (rowHeight + 2) + 2 * tblVision->frameWidth());
  layout->addWidget(tblVision);

  setFocusProxy(edFind);             // typing at once finds
  edFind->installEventFilter(this);  // Down goes to the list, Enter takes its first row
  connect(edFind, &QLineEdit::textChanged, this, &TDetailsForm::edFindChange);
  connect(lstNearest, &QListWidget::itemActivated, this, &TDetailsForm::lstEntryActivated);
  connect(lstFind, &QListWidget::itemActivated, this, &TDetailsForm::lstEntryActivated);
  connect(btnSecondCurrent, &QToolButton::clicked, this, &TDetailsForm::btnSecondCurrentClick);
  connect(cbbSecondFavourite, &QComboBox::activated, this, &TDetailsForm::cbbSecondFavouriteChange);
  // textEdited fires only on the user's typing, so the setText calls elsewhere do not parse again.
  connect(edSecondColor, &QLineEdit::textEdited, this, &TDetailsForm::edSecondColorChange);
  // Every spin box change, typed or coming from the slider, redraws the vision table.
  connect(spnSeverity, &QSpinBox::valueChanged, this, &TDetailsForm::spnSeverityChange);
  connect(sldSeverity, &QSlider::valueChanged, spnSeverity, &QSpinBox::setValue);
  // Told once the user is done typing, not at every unfinished letter.
  connect(edSecondColor, &QLineEdit::editingFinished, this, [this] {
    const TColorParse parsed = ParseSecond();
    // An empty field is no problem; only text that does not parse shows the part that failed.
    ShowSecondProblem(parsed.Ok || edSecondColor->text().trimmed().isEmpty() ? std::string()
                                                                             : parsed.Bad);
  });
}

TDetailsForm::~TDetailsForm() {
  // Cuts the edit's signals to this form, so that none reaches the lambda or the handlers while
  // the members are being destroyed.
  if (edSecondColor) disconnect(edSecondColor, nullptr, this, nullptr);
}

bool TDetailsForm::eventFilter(QObject* watched, QEvent* event) {
  // Only while the find list has rows; otherwise the keys reach the edit as usual.
  if (watched == edFind && event->type() == QEvent::KeyPress && lstFind->count() > 0) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Down moves to the list and selects its first row.
    if (key == Qt::Key_Down) {
      lstFind->setFocus();
      lstFind->setCurrentRow(0);
      return true;
    }
    // Enter works as activating the first found row.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      lstEntryActivated(lstFind->item(0));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TDetailsForm::keyPressEvent(QKeyEvent* event) {
  // Only a bare Escape closes; with a modifier it goes on to QWidget.
  if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
    return QWidget::keyPressEvent(event);
  event->accept();
  close();
}

// Each showing refills favourites and recent colors and clears FShownFor, since the index or the
// color may have changed while hidden.
void TDetailsForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  edFind->setFocus();
  FillFavourites();
  HistoryChanged();
  FShownFor.clear();
  ShowNearest();
}

void TDetailsForm::SetColor(TColor c) {
  FColor = c;
  // While no color exists the fields stay cleared, and nothing below runs.
  if (ShowNoColorYet()) return;
  ShowNotations();
  ShowScreenReading();
  ShowContrast();
  ShowVision();
  // A hidden window skips the index lookup; showEvent does it later.
  if (isVisible()) ShowNearest();
}

void TDetailsForm::IndexChanged() {
  // The cached key belongs to the old index; while hidden this is all, and showEvent rebuilds.
  FShownFor.clear();
  if (!isVisible()) return;
  ShowNearest();
  // The current search runs again against the new index.
  edFindChange();
}

void TDetailsForm::ShowNotations() {
  const TColorNotations n = Notations(RGBOf(FColor));
  // In the order of kNotationNames and edNotation.
  const std::string* texts[NotationCount] = {&n.Hex, &n.RGB,   &n.HSL,   &n.HWB, &n.Lab,
                                             &n.LCH, &n.OKLab, &n.OKLCH, &n.P3};
  for (int i = 0; i < NotationCount; ++i) {
    const QString text = U(*texts[i]);
    // Set only when different, so a color picked again leaves the edits and their cursors as they
    // are.
    if (edNotation[i]->text() != text) edNotation[i]->setText(text);
  }
}

QListWidgetItem* TDetailsForm::EntryItem(const TLibraryHit& hit, bool withDistance) const {
  // An empty palette name when no callback gives one.
  const std::string palette = FSource.PaletteName ? FSource.PaletteName(hit.Palette) : "";
  auto* item = new QListWidgetItem(SwatchIcon(hit.Color), EntryLine(hit, palette, withDistance));
  // The palette is kept as an integer in the item and turned back into a pointer in
  // lstEntryActivated.
  item->setData(
      Qt::UserRole,
      QVariant::fromValue(static_cast<qulonglong>(reinterpret_cast<quintptr>(hit.Palette))));
  item->setData(Qt::UserRole + 1, hit.Entry);
  return item;
}

QListWidgetItem* TDetailsForm::GroupItem(const TLibraryIndex::TColorGroup& group) const {
  // Starts from the entry's item for its icon and data, then replaces the text and adds the group
  // hex.
  QListWidgetItem* item = EntryItem(group.First, true);
  const std::string palette = FSource.PaletteName ? FSource.PaletteName(group.First.Palette) : "";
  item->setText(GroupLine(group, palette));
  item->setData(kGroupRole, U(Notations(group.First.Color).Hex));
  return item;
}

// At the very first start the main window's fields are empty: white is no one's color.
bool TDetailsForm::ShowNoColorYet() {
  // Once a color has been seen, the flag stays false and this returns at once.
  if (!FNoColorYet) return false;
  // Without a HasColor callback, a color is taken to exist.
  if (!FSource.HasColor || FSource.HasColor()) {
    FNoColorYet = false;
    return false;
  }
  for (QLineEdit* edit : edNotation) edit->clear();
  lstNearest->clear();
  FShownFor.clear();
  lblNameValue->setText(
      Tr("No color yet: pick one from the screen, choose one in a palette or type one"));
  // Column 0 keeps its labels; only the ratio and verdict cells are blanked.
  for (int row = 0; row < tblContrast->rowCount(); ++row)
    for (int col = 1; col < kContrastColumns; ++col)
      if (QTableWidgetItem* item = tblContrast->item(row, col)) item->setText(QString());
  return true;
}

void TDetailsForm::ShowNearest() {
  if (ShowNoColorYet()) return;
  const TLibraryIndex* index = FSource.Index ? FSource.Index() : nullptr;
  const QString key = edNotation[0]->text();
  // The key is the hex in edNotation[0]. Picking across many pixels of the same hex builds the
  // list once, as long as the index exists.
  if (index != nullptr && key == FShownFor) return;  // picking shows one color many times
  lstNearest->clear();
  // Without an index FShownFor stays empty, so the first call after the index arrives builds the
  // list.
  if (index == nullptr) {
    FShownFor.clear();
    lblNameValue->setText(Tr("(reading the palettes...)"));
    return;
  }
  FShownFor = key;
  const TRGB8 c = RGBOf(FColor);
  const auto named = index->Nearest(c, 1, true);
  lblNameValue->setText(
      named.empty() ? Tr("none")
                    : EntryLine(named.front(), FSource.PaletteName(named.front().Palette), true));
  // A color that several entries share gets a group line; the others get their entry's own line.
  for (const TLibraryIndex::TColorGroup& group : index->NearestColors(c, kNearestCount))
    lstNearest->addItem(group.Entries > 1 ? GroupItem(group) : EntryItem(group.First, true));
}

void TDetailsForm::ShowContrast() {
  const TRGB8 c = RGBOf(FColor);
  const QString yes = Tr("yes"), no = Tr("no");
  // Three rows: white, black and the second color, each shown against the current color.
  const std::pair<QString, TRGB8> rows[] = {{Tr("white"), {255, 255, 255}},
                                            {Tr("black"), {0, 0, 0}},
                                            {U(Notations(FSecond).Hex), FSecond}};
  for (int row = 0; row < 3; ++row) {
    const double ratio = ContrastRatio(c, rows[row].second);
    const TContrastVerdicts v = ContrastVerdicts(ratio);
    // In the order of the headers set in CreateControls.
    const QString cells[kContrastColumns] = {
        rows[row].first,  U(RatioText(ratio)),   v.AA ? yes : no,     v.AALarge ? yes : no,
        v.AAA ? yes : no, v.AAALarge ? yes : no, v.NonText ? yes : no};
    for (int col = 0; col < kContrastColumns; ++col) {
      QTableWidgetItem* item = tblContrast->item(row, col);
      // Items are made on the first fill; after that only a changed text is set.
      if (item == nullptr) {
        item = new QTableWidgetItem;
        tblContrast->setItem(row, col, item);
      }
      if (item->text() != cells[col]) item->setText(cells[col]);
    }
  }
}

void TDetailsForm::ShowVision() {
  // Percent to a fraction: 70 gives 0.7. Below 1, the rows take the anomaly names.
  const double severity = spnSeverity->value() / 100.0;
  const TRGB8 current = RGBOf(FColor);
  for (int row = 0; row < 3; ++row) {
    // Both colors go through the same deficiency, and the ratio is between the two simulated
    // colors.
    const TRGB8 a = SimulateDeficiency(current, kDeficiencies[row], severity);
    const TRGB8 b = SimulateDeficiency(FSecond, kDeficiencies[row], severity);
    const double ratio = ContrastRatio(a, b);
    const QString cells[kVisionColumns] = {
        Tr(severity >= 1 ? kVisionNames[row] : kAnomalyNames[row]), U(Notations(a).Hex),
        U(Notations(b).Hex), U(RatioText(ratio)),
        ContrastVerdicts(ratio).AA ? Tr("yes") : Tr("no")};
    for (int col = 0; col < kVisionColumns; ++col) {
      QTableWidgetItem* item = tblVision->item(row, col);
      if (item == nullptr) {
        item = new QTableWidgetItem;
        tblVision->setItem(row, col, item);
      }
      if (item->text() != cells[col]) item->setText(cells[col]);
      // The two color columns get a new swatch each time; the other columns have none.
      if (col == 1 || col == 2) item->setIcon(SwatchIcon(col == 1 ? a : b));
    }
  }
}

void TDetailsForm::spnSeverityChange() {
  // Keeps the slider in step when the spin box is typed in; the comparison skips a set when both
  // already agree.
  if (sldSeverity->value() != spnSeverity->value()) sldSeverity->setValue(spnSeverity->value());
  ShowVision();
}

void TDetailsForm::btnCopyClick(int notation) {
  // Indices outside the notations are ignored.
  if (notation < 0 || notation >= NotationCount) return;
  const QString text = edNotation[notation]->text();
  // While there is no color yet the edits are empty, so nothing is copied.
  if (text.isEmpty()) return;
  QGuiApplication::clipboard()->setText(text);
  if (FSource.ShowStatus) FSource.ShowStatus(Tr("Copied %1").arg(text));
}

void TDetailsForm::edFindChange() {
  lstFind->clear();
  const TLibraryIndex* index = FSource.Index ? FSource.Index() : nullptr;
  const QByteArray text = edFind->text().trimmed().toUtf8();
  // With no index or no text, the list stays empty and the count line is hidden.
  if (index == nullptr || text.isEmpty()) return ShowFindCount(0, 0);
  // All of them, to say how many there are; only the first screenful is listed.
  const std::vector<TLibraryHit> hits =
      index->Find(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                  std::numeric_limits<std::size_t>::max());
  // The count is of all hits, and the list is capped at FindLimit. For example, 1,200 hits with a
  // FindLimit of 200 list 200 and say "first 200 of 1,200".
  const std::size_t listed = std::min<std::size_t>(hits.size(), FindLimit);
  // Repainting is paused during the bulk add.
  lstFind->setUpdatesEnabled(false);
  for (std::size_t i = 0; i < listed; ++i) lstFind->addItem(EntryItem(hits[i], false));
  lstFind->setUpdatesEnabled(true);
  ShowFindCount(listed, hits.size());
}

// Said only when not everything is listed, or nothing is.
void TDetailsForm::ShowFindCount(std::size_t listed, std::size_t total) {
  QString text;
  // "none found" needs text in the field; an empty field with no hits says nothing.
  if (!edFind->text().trimmed().isEmpty() && total == 0)
    text = Tr("none found");
  else if (listed < total)
    text = Tr("first %1 of %2: type more")
               .arg(QLocale().toString(static_cast<qulonglong>(listed)),
                    QLocale().toString(static_cast<qulonglong>(total)));
  lblFindCount->setText(text);
  lblFindCount->setVisible(!text.isEmpty());
  // The same words go to assistive tools as the list's description.
  lstFind->setAccessibleDescription(text);
}

void TDetailsForm::lstEntryActivated(QListWidgetItem* item) {
  if (item == nullptr) return;
  // Searching for the group's hex lists every entry of that color in the find list.
  if (const QString hex = item->data(kGroupRole).toString(); !hex.isEmpty()) {
    // A color that several entries have: they are listed by their hex.
    edFind->setText(hex);
    edFindChange();
    lstFind->setFocus();
    lstFind->setCurrentRow(0);
    return;
  }
  if (!FSource.ShowEntry) return;
  // Turns the integer stored by EntryItem back into the palette pointer.
  const auto* palette = reinterpret_cast<const TGIMPPalette*>(
      static_cast<quintptr>(item->data(Qt::UserRole).toULongLong()));
  FSource.ShowEntry(palette, item->data(Qt::UserRole + 1).toInt());
}

void TDetailsForm::SetSecond(const TRGB8& c) {
  FSecond = c;
  const QString hex = U(Notations(c).Hex);
  // The text is not rewritten while the edit has focus, so the user's own notation stays as typed.
  if (edSecondColor->text() != hex && !edSecondColor->hasFocus()) edSecondColor->setText(hex);
  ShowContrast();
  ShowVision();
}

void TDetailsForm::btnSecondCurrentClick() {
  const TRGB8 c = RGBOf(FColor);
  FSecond = c;
  // setText does not emit textEdited, so this does not pass through edSecondColorChange.
  edSecondColor->setText(U(Notations(c).Hex));
  ShowContrast();
  ShowVision();
}

void TDetailsForm::FillFavourites() {
  cbbSecondFavourite->clear();
  // The first item carries no data, so cbbSecondFavouriteChange ignores it.
  cbbSecondFavourite->addItem(Tr("Favourites..."));
  const TGIMPPalette* favourites = FSource.Favourites ? FSource.Favourites() : nullptr;
  if (favourites == nullptr) return;
  for (int i = 0; i < favourites->Count(); ++i) {
    const TGIMPColor& e = favourites->Item(i);
    const TRGB8 c = EntryRGB(e);
    const QString hex = U(Notations(c).Hex);
    // Shown as "name hex", or the hex alone for an unnamed entry; the item's data is the hex.
    cbbSecondFavourite->addItem(
        SwatchIcon(c), e.Name.empty() ? hex : U(CutName(e.Name.View())) + QLatin1Char(' ') + hex,
        hex);
  }
}

void TDetailsForm::cbbSecondFavouriteChange() {
  const QString hex = cbbSecondFavourite->currentData().toString();
  if (hex.isEmpty()) return;
  // The data is always a hex, so no name lookup is given.
  const TColorParse parsed = ParseColorText(hex.toStdString(), nullptr);
  if (parsed.Ok) {
    FSecond = parsed.Color;
    edSecondColor->setText(hex);
    ShowContrast();
    ShowVision();
  }
}

void TDetailsForm::edSecondColorChange() {
  const TColorParse parsed = ParseSecond();
  // Unfinished text is passed over silently; the problem is shown only at editingFinished.
  if (!parsed.Ok) return;
  ShowSecondProblem(std::string());
  SetSecond(parsed.Color);
}

// Any form the command line's --describe takes, CSS names included.
TColorParse TDetailsForm::ParseSecond() const {
  // CSS names are resolved through FSource.LookupName.
  return ParseColorText(edSecondColor->text().toStdString(), FSource.LookupName);
}

void TDetailsForm::ShowSecondProblem(const std::string& bad) {
  if (bad.empty()) {
    lblSecondProblem->hide();
    edSecondColor->setAccessibleDescription(QString());
    return;
  }
  // The failed part is passed through ShownArgument before it is quoted in the message.
  const QString shown = U(ShownArgument(bad));
  const QString text =
      Tr("\"%1\" is not a color: give #RRGGBB, rgb(), hsl(), hwb(), lab(), lch(), oklab(), "
         "oklch() or a CSS name")
          .arg(shown);
  lblSecondProblem->setText(text);
  lblSecondProblem->show();
  edSecondColor->setAccessibleDescription(text);
}

// ---- The screen's side of a picked color ----

void TDetailsForm::CreateScreenRow(QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(Tr("Screen:"), this);
  lblScreenValue = new QLabel(this);
  lblScreenValue->setObjectName(QStringLiteral("lblScreenValue"));
  lblScreenValue->setWordWrap(true);
  lblScreenValue->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  lblScreenValue->setAccessibleDescription(Tr("The screen's own numbers and its color profile"));
  row->addWidget(label);
  row->addWidget(lblScreenValue, 1);
  layout->addLayout(row);
  // The label exists now, so the first call shows "not read from the screen" or the stored
  // reading.
  ShowScreenReading();
}

void TDetailsForm::SetScreenReading(const TPickReading& reading) {
  FScreenReading = reading;
  ShowScreenReading();
}

void TDetailsForm::ShowScreenReading() {
  // ShowScreenReading can run before CreateScreenRow has made the label.
  if (lblScreenValue == nullptr) return;
  const TPickReading& r = FScreenReading;
  QString text;
  // A reading counts only for the color it produced; a color typed or chosen since then no longer
  // matches it.
  if (!r.Valid || r.Color != FColor) {
    text = Tr("not read from the screen");
  } else {
    const QString screen = U(Notations(RGBOf(r.Screen)).Hex);
    switch (r.Profile) {
      case TProfileState::psNone:
      case TProfileState::psSRGB:
        text = Tr("%1; no screen profile: the screen's numbers are taken as sRGB").arg(screen);
        break;
      case TProfileState::psConverted:
        text = Tr("%1 in the screen's profile \"%2\"").arg(screen, r.ProfileName);
        break;
      case TProfileState::psUnreadable:
        text = Tr("%1; the screen's profile cannot be used (%2): its numbers are taken as sRGB")
                   .arg(screen, r.Problem);
        break;
    }
    // Readings taken over more than one pixel add how large an area was averaged.
    if (r.Size > 1)
      text += QStringLiteral(" \u00b7 ") + Tr("average of %1").arg(AreaSizeText(r.Size));
  }
  if (lblScreenValue->text() != text) lblScreenValue->setText(text);
  // The tool tip holds the profile's name only in the sRGB case; otherwise it is cleared.
  lblScreenValue->setToolTip(r.Valid && r.Profile == TProfileState::psSRGB ? r.ProfileName
                                                                           : QString());
}

}  // namespace hueglass
