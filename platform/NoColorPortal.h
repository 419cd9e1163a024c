// Where no desktop portal exists (Windows, where a program may read the screen itself): every
// request is answered with "no portal", and the window says so.
#pragma once

#include "platform/ColorPortal.h"

namespace hueglass {

class TNoColorPortal : public IColorPortal {
  Q_OBJECT

 public:
  using IColorPortal::IColorPortal;
  bool Busy() const override { return FBusy; }
  void PickColor(const QString& parentWindow) override;

 private:
  bool FBusy = false;  // from PickColor until Finished is out
};

}  // namespace hueglass
