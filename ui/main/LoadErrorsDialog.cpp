/*
 * Shows the files that could not be read as one warning list under a heading, with an optional
 * note below and a single OK button. The constructor builds everything from its arguments and
 * keeps no copy of `lines`. The heading, list and note stay reachable as public members by their
 * object names.
 */
#include "ui/main/LoadErrorsDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/Translation.h"

namespace hueglass {

TLoadErrorsDialog::TLoadErrorsDialog(const QList<TLine>& lines, const QString& note,
                                     QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("LoadErrorsDialog"));
  setWindowTitle(QApplication::applicationDisplayName());

  lblHeading = new QLabel(
      Tr("These files could not be read. The palettes among them are not in the list."), this);
  lblHeading->setObjectName(QStringLiteral("lblHeading"));
  lblHeading->setWordWrap(true);

  lstFiles = new QListWidget(this);
  lstFiles->setObjectName(QStringLiteral("lstFiles"));
  // The list only informs, so nothing in it can be selected.
  lstFiles->setSelectionMode(QAbstractItemView::NoSelection);
  // Each line wraps to the list's width (a long path anywhere), so no reason is cut.
  lstFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lstFiles->setWordWrap(true);
  lstFiles->setTextElideMode(Qt::ElideNone);
  // Adjust lays the items out again when the list is resized, so wrapped lines get their new
  // heights.
  lstFiles->setResizeMode(QListView::Adjust);
  lstFiles->setIconSize(QSize(16, 16));
  const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  for (const TLine& line : lines)
    new QListWidgetItem(icon, QStringLiteral("%1: %2").arg(line.File, line.Reason), lstFiles);

  lblNote = new QLabel(note, this);
  lblNote->setObjectName(QStringLiteral("lblNote"));
  lblNote->setWordWrap(true);
  // Hidden when empty, so no blank gap is left above the button.
  lblNote->setVisible(!note.isEmpty());

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  // The focus starts on OK, so Enter or Space closes the dialog.
  buttons->button(QDialogButtonBox::Ok)->setFocus();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblHeading);
  // Stretch 1: the list takes any extra height the window gets.
  layout->addWidget(lstFiles, 1);
  layout->addWidget(lblNote);
  layout->addWidget(buttons);
  resize(640, 300);
}

}  // namespace hueglass
