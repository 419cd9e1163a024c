// The details window's row of the last colors taken (History's first entries): a swatch
// each, chosen by a click or Space, which makes that color the current one.
#include <QBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

#include "platform/QtColor.h"
#include "platform/Translation.h"
#include "ui/details/DetailsForm.h"

namespace hueglass {

namespace {

constexpr int kRecentSwatch = 16;

QIcon RecentIcon(TColor c) {
  QPixmap pixmap(kRecentSwatch, kRecentSwatch);
  pixmap.fill(ToQColor(c));
  return QIcon(pixmap);
}

}  // namespace

void TDetailsForm::CreateRecentRow(QBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(Tr("Taken last:"), this);
  label->setObjectName(QStringLiteral("lblRecent"));
  row->addWidget(label);
  for (int i = 0; i < RecentCount; ++i) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("btnRecent%1").arg(i + 1));
    b->setAutoRaise(true);
    b->setIconSize(QSize(kRecentSwatch, kRecentSwatch));
    b->setFocusPolicy(Qt::StrongFocus);
    b->hide();  // until History has that many colors
    row->addWidget(b);
    btnRecent[i] = b;
    connect(b, &QToolButton::clicked, this, [this, i] { btnRecentClick(i); });
  }
  row->addStretch(1);
  layout->addLayout(row);
}

void TDetailsForm::HistoryChanged() {
  const TGIMPPalette* history = FSource.History ? FSource.History() : nullptr;
  const int n = history ? std::min(history->Count(), static_cast<int>(RecentCount)) : 0;
  for (int i = 0; i < RecentCount; ++i) {
    QToolButton* b = btnRecent[i];
    if (i >= n) {
      b->hide();
      continue;
    }
    const TGIMPColor& e = history->Item(i);
    FRecent[i] = e.ToColor();
    const QString hex = HexQText(FRecent[i]);
    const QString when = QString::fromUtf8(e.Name);
    b->setIcon(RecentIcon(FRecent[i]));
    // TRANSLATORS: a swatch of a color taken: %1 its hex form, %2 when it was taken.
    const QString text = when.isEmpty() ? hex : Tr("%1, taken %2").arg(hex, when);
    b->setToolTip(text);
    b->setAccessibleName(text);
    b->setAccessibleDescription(Tr("Makes this color the current color"));
    b->show();
  }
}

void TDetailsForm::btnRecentClick(int i) {
  if (i < 0 || i >= RecentCount || !btnRecent[i]->isVisible() || !FSource.ChooseColor) return;
  FSource.ChooseColor(FRecent[i]);
}

}  // namespace hueglass
