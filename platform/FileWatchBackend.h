// The system's own watch of files and folders, behind the file system watcher: one file a
// platform implements it (inotify on Linux, Qt's watcher elsewhere).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QObject;

namespace hueglass {

class IFileWatchBackend {
 public:
  virtual ~IFileWatchBackend() = default;
  // Watches the file or folder `path` (the system's bytes); false when the system refuses.
  // A path watched already is watched afresh (it may name another file by now).
  virtual bool Add(const std::string& path) = 0;
  // Why the last Add was refused, for a person ("" when it was not).
  virtual std::string Problem() const = 0;
  virtual void Remove(const std::string& path) = 0;
  // The paths the system watches now.
  virtual std::vector<std::string> Watched() const = 0;
  virtual bool Has(const std::string& path) const = 0;

  // Something happened at a watched `path`: to `name` in it when `path` is a folder and the
  // system says which entry, else to `path` itself (or to something unknown in it). An
  // empty `path`: the system lost track, anything may have changed.
  std::function<void(const std::string& path, const std::string& name)> OnEvent;
};

// Events are delivered from `owner`'s thread's event loop.
std::unique_ptr<IFileWatchBackend> MakeFileWatchBackend(QObject* owner);

}  // namespace hueglass
