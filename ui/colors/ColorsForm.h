// The tool window with the matrix and band color fields.
#pragma once

#include <QWidget>

class QKeyEvent;

namespace hueglass {

class TRichColorBox;

// Empty until the colors window has been created; the main window's handlers use them.
extern TRichColorBox* MatrixBox;
extern TRichColorBox* BandBox;

class TColorsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TColorsForm(QWidget* parent = nullptr);
  ~TColorsForm() override;  // clears MatrixBox and BandBox
  void FormCreate();

 protected:
  void keyPressEvent(QKeyEvent* event) override;  // Esc closes (hides) the window
};

}  // namespace hueglass
