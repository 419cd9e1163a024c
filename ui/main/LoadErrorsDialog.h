// The files that could not be read at start-up, all in one dialog.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QListWidget;

namespace hueglass {

class TLoadErrorsDialog : public QDialog {
  Q_OBJECT

 public:
  struct TLine {
    QString File;    // relative to palettes/, or the whole path
    QString Reason;  // translated
  };
  // `note`, when not empty, is shown below the list.
  TLoadErrorsDialog(const QList<TLine>& lines, const QString& note, QWidget* parent = nullptr);

  QLabel* lblHeading = nullptr;
  QListWidget* lstFiles = nullptr;
  QLabel* lblNote = nullptr;
};

}  // namespace hueglass
