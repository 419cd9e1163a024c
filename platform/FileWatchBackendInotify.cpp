// inotify: one watch a folder sees every entry of it come, go and be written, with its
// name, so the files of a folder need no watches of their own. Paths go to the system as
// the bytes they are.
#include <sys/inotify.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "platform/FileWatchBackend.h"

namespace hueglass {

namespace {

constexpr std::uint32_t kMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                                IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

// The limits a user meets are named with the setting that raises them: ENOSPC from
// inotify_add_watch means the watches are used up, not a full disk.
std::string ProblemText(const char* call, int err) {
  std::string text = std::string("inotify: ") + call + ": " + std::strerror(err);
  if (err == EMFILE)
    text += " (the user's inotify instances are used up: fs.inotify.max_user_instances)";
  if (err == ENOSPC)
    text += " (the user's inotify watches are used up: fs.inotify.max_user_watches)";
  return text;
}

class TInotifyWatchBackend final : public IFileWatchBackend {
 public:
  explicit TInotifyWatchBackend(QObject* owner) : FFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (FFd < 0) {
      FInitError = errno;  // the watcher says so, and looks instead
      return;
    }
    FNotifier = new QSocketNotifier(FFd, QSocketNotifier::Read, owner);
    QObject::connect(FNotifier, &QSocketNotifier::activated, FNotifier, [this] { ReadEvents(); });
  }
  ~TInotifyWatchBackend() override {
    delete FNotifier;
    if (FFd >= 0) ::close(FFd);
  }

  bool Add(const std::string& path) override {
    if (FFd < 0) {
      FProblem = ProblemText("inotify_init1", FInitError);
      return false;
    }
    Remove(path);
    const int wd = ::inotify_add_watch(FFd, path.c_str(), kMask);
    if (wd < 0) {
      FProblem = ProblemText("inotify_add_watch", errno);
      return false;
    }
    FProblem.clear();
    // Two paths to one file or folder share its watch.
    FPaths[wd].insert(path);
    FWatches[path] = wd;
    return true;
  }

  void Remove(const std::string& path) override {
    const auto it = FWatches.find(path);
    if (it == FWatches.end()) return;
    const int wd = it->second;
    FWatches.erase(it);
    std::set<std::string>& paths = FPaths[wd];
    paths.erase(path);
    if (!paths.empty()) return;
    FPaths.erase(wd);
    ::inotify_rm_watch(FFd, wd);
  }

  std::string Problem() const override { return FProblem; }

  std::vector<std::string> Watched() const override {
    std::vector<std::string> paths;
    for (const auto& [path, wd] : FWatches) paths.push_back(path);
    return paths;
  }
  bool Has(const std::string& path) const override { return FWatches.count(path) > 0; }

 private:
  int FFd = -1;
  int FInitError = 0;
  std::string FProblem;
  QSocketNotifier* FNotifier = nullptr;
  std::map<std::string, int> FWatches;
  std::map<int, std::set<std::string>> FPaths;

  void ReadEvents() {
    alignas(struct inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(FFd, buffer, sizeof buffer);
      if (n <= 0) return;  // EAGAIN: all read
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
        Deliver(*event);
      }
    }
  }

  void Deliver(const struct inotify_event& event) {
    if (!OnEvent) return;
    if (event.mask & IN_Q_OVERFLOW) {
      OnEvent({}, {});
      return;
    }
    const auto it = FPaths.find(event.wd);
    if (it == FPaths.end()) return;  // a watch removed meanwhile
    const std::string name = event.len > 0 ? std::string(event.name) : std::string();
    // Copied: the handler may add or remove watches.
    const std::set<std::string> paths = it->second;
    if (event.mask & IN_IGNORED) {
      // The system dropped the watch (its file is gone): so do we.
      for (const std::string& path : paths) FWatches.erase(path);
      FPaths.erase(event.wd);
    }
    for (const std::string& path : paths) OnEvent(path, name);
  }
};

}  // namespace

std::unique_ptr<IFileWatchBackend> MakeFileWatchBackend(QObject* owner) {
  return std::make_unique<TInotifyWatchBackend>(owner);
}

}  // namespace hueglass
