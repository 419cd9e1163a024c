/*
 * Turns the exception being handled, or a bare error code, into a TLoadError whose message names
 * the path and whose code is kept where one exists.
 */
#include "library/LoadError.h"

#include <exception>

#include "color/PaletteFileError.h"

namespace hueglass {

TLoadError CaughtLoadError(const std::string& path) {
  try {
    // Rethrows the current exception so the catch clauses below can sort it by type; outside a
    // catch block this calls std::terminate.
    throw;
  } catch (const TPaletteFileError& e) {
    return TLoadError{e.Path().empty() ? path : e.Path(), e.what(), e.code()};
  } catch (const std::system_error& e) {
    return TLoadError{path, e.what(), e.code()};
  } catch (const std::exception& e) {
    return TLoadError{path, e.what(), {}};
  } catch (...) {
    return TLoadError{path, path + ": unknown error", {}};
  }
}

TLoadError LoadErrorOf(const std::string& path, const std::error_code& code) {
  return TLoadError{path, path + ": " + code.message(), code};
}

}  // namespace hueglass
