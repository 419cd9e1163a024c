// The one slot that tests fill with a fake portal; each system's file provides the real one.
#include <functional>
#include <utility>

#include "platform/ColorPortal.h"
#include "platform/NativeServices.h"

namespace hueglass {

namespace {

std::function<IColorPortal*(QObject*)>& Factory() {
  static std::function<IColorPortal*(QObject*)> factory;
  return factory;
}

}  // namespace

IColorPortal* MakeColorPortal(QObject* parent) {
  if (const auto& factory = Factory()) return factory(parent);
  return MakeNativeColorPortal(parent);
}

void SetColorPortalFactory(std::function<IColorPortal*(QObject* parent)> factory) {
  Factory() = std::move(factory);
}

}  // namespace hueglass
