// Load problems of files the user cannot change (a broken palette of the system's): the
// dialog tells of each once, not at every start; the status bar and the chooser still say it.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "library/LoadError.h"

namespace hueglass {

class TShownProblems {
 public:
  // `file`: the small settings file beside Favourites ("" keeps nothing).
  explicit TShownProblems(QString file) : FFile(std::move(file)) {}

  // The problems the dialog should show: all but those of unchangeable files told before.
  // Remembers the unchangeable ones of `errors` for the next start (only when that changes
  // what is kept, so a start with nothing new writes nothing).
  using TCanChange = std::function<bool(const std::string& path)>;
  std::vector<TLoadError> ToShow(const std::vector<TLoadError>& errors,
                                 const TCanChange& canChange) const;

 private:
  QString FFile;
};

// Whether the user can change the file (or put one in its place): else it is the system's.
bool UserCanChange(const std::string& path);

}  // namespace hueglass
