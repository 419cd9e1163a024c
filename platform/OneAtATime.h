// One holder at a time of a name, for this user on this machine: a lock file in the user's
// runtime folder ($XDG_RUNTIME_DIR, else the temporary folder). The lock of a process that
// died is taken over; one that lives is never taken, however long it has held it.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace hueglass {

class TOneAtATime {
 public:
  explicit TOneAtATime(const QString& name);
  ~TOneAtATime();
  TOneAtATime(const TOneAtATime&) = delete;
  TOneAtATime& operator=(const TOneAtATime&) = delete;

  // False only when another living process holds the name. Where no lock can be made at all
  // (no folder to write in) nothing is refused.
  bool Held() const { return FHeld; }

 private:
  std::unique_ptr<QLockFile> FLock;
  bool FHeld = false;
};

}  // namespace hueglass
