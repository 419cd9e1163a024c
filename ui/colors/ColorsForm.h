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

// The colors window the main window feeds: the one made so far, else one made and created
// now, which `owner` destroys with itself (a window of its own, not the owner's child).
// Start-up makes none: the window is made when first opened.
TColorsForm& ColorsWindow(QObject* owner);

}  // namespace hueglass
