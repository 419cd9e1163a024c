/*
 * Decides which problems wait for the dialog: each is keyed by path and reason, checked against
 * the last load's keys and those met outside loads, and queued until TakeWaiting empties the
 * queue.
 */
#include "library/LoadProblems.h"

namespace hueglass {

TLoadProblems::TKey TLoadProblems::KeyOf(const TLoadError& problem) {
  // With a code the reason is its category and value, so the same failure matches across loads;
  // without one it is the message.
  std::string reason = problem.Code ? std::string(problem.Code.category().name()) + ":" +
                                          std::to_string(problem.Code.value())
                                    : problem.Message;
  return {problem.Path, std::move(reason)};
}

void TLoadProblems::LoadBegun() { FLoading = true; }

void TLoadProblems::LoadComplete(const std::vector<TLoadError>& problems) {
  FLoading = false;
  std::set<TKey> known;
  for (const TLoadError& problem : problems) {
    const TKey key = KeyOf(problem);
    // The insert into known keeps a duplicate within this one list from being queued twice.
    if (!FKnown.count(key) && !FAdded.count(key) && known.insert(key).second)
      FWaiting.push_back(problem);
    known.insert(key);
  }
  // FKnown becomes only this load's keys, so a problem missing from one load is forgotten and
  // shows again if it returns.
  FKnown.swap(known);
}

void TLoadProblems::Add(const std::vector<TLoadError>& problems) {
  for (const TLoadError& problem : problems)
    if (const TKey key = KeyOf(problem); !FKnown.count(key) && FAdded.insert(key).second)
      FWaiting.push_back(problem);
}

std::vector<TLoadError> TLoadProblems::TakeWaiting() {
  std::vector<TLoadError> waiting;
  waiting.swap(FWaiting);
  return waiting;
}

}  // namespace hueglass
