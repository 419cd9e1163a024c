// The problems met reading the palette library, kept until the one dialog that lists them
// shows: each problem (a file and what is wrong with it) is shown once, not at every reload
// of its folder nor again when a palette of it is chosen once more.
#pragma once

#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "library/PaletteLibrary.h"

namespace hueglass {

class TLoadProblems {
 public:
  // A load (or reload) of the library begins: the dialog waits until it is complete.
  void LoadBegun();
  // It is complete, with these problems: those the last load had (or met since) are not
  // shown again; the rest wait for the dialog. A problem gone from a load may come back.
  void LoadComplete(const std::vector<TLoadError>& problems);
  // Problems met outside a load's listing (a palette's colors read when it is chosen):
  // each one not known waits for the dialog. They stay known across loads, as a reload
  // reads the shown palette's colors again.
  void Add(const std::vector<TLoadError>& problems);

  // Whether the dialog should show now: problems wait and no load is under way.
  bool DialogDue() const { return !FLoading && !FWaiting.empty(); }
  bool Loading() const { return FLoading; }
  // The problems to show, in the order met; none wait after.
  std::vector<TLoadError> TakeWaiting();

 private:
  // A problem by its file and its reason (the code, or the core's own text where there is
  // none), never by a translated text.
  using TKey = std::pair<std::string, std::string>;
  static TKey KeyOf(const TLoadError& problem);

  std::set<TKey> FKnown;  // the last load's problems
  std::set<TKey> FAdded;  // the problems met outside loads
  std::vector<TLoadError> FWaiting;
  bool FLoading = false;

  void Wait(const TLoadError& problem);
};

}  // namespace hueglass
