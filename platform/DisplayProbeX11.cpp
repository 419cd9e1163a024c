// The display probe on X11: libxcb, before Qt connects.
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/DisplayProbe.h"

namespace hueglass {

// The deleter calls xcb_disconnect whenever the held connection is reset or destroyed.
struct TDisplayProbe::TConnection {
  struct TDisconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
  };
  std::unique_ptr<xcb_connection_t, TDisconnect> Connection;
};

TDisplayProbe::TDisplayProbe() : FConnection(std::make_unique<TConnection>()) {}
TDisplayProbe::~TDisplayProbe() = default;

TDisplayProblem TDisplayProbe::Check(int argc, const char* const* argv) {
  return FindDisplayProblem(
      argc, argv, [](const char* name) { return std::getenv(name); },
      [this] {
        // Null arguments make xcb read DISPLAY. Resetting closes any connection left from an
        // earlier Check.
        FConnection->Connection.reset(xcb_connect(nullptr, nullptr));  // authority included
        // Failure shows as an error state on the returned connection, which is what gets tested
        // here.
        return xcb_connection_has_error(FConnection->Connection.get()) == 0;
      });
}

void TDisplayProbe::Release() { FConnection->Connection.reset(); }

}  // namespace hueglass
