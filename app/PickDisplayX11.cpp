/*
 * Answers whether an X server is reachable: DISPLAY must be non-empty and a test connection must
 * open without error.
 */
#include <xcb/xcb.h>

#include <cstdlib>

#include "PickDisplay.h"

namespace hueglass {

bool DisplayReachable() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return false;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool ok = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return ok;
}

}  // namespace hueglass
