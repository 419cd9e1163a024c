// Where a platform service behind an interface lives: the real one is made on first use,
// and tests stand a fake in (nullptr brings the real one back at the next use).
#pragma once

#include <memory>
#include <utility>

namespace hueglass {

template <class I>
class TServiceSlot {
 public:
  using TMake = std::unique_ptr<I> (*)();
  explicit TServiceSlot(TMake make) : FMake(make) {}

  I& Get() {
    if (!FService) FService = FMake();
    return *FService;
  }
  void Set(std::unique_ptr<I> service) { FService = std::move(service); }

 private:
  TMake FMake;
  std::unique_ptr<I> FService;
};

}  // namespace hueglass
