#include "platform/FileSystemWatcher.h"

#include <sys/stat.h>

#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/FileWatchBackend.h"

namespace hueglass {

namespace {

namespace fs = std::filesystem;

// Past this, what has settled is reported although other files are still being written.
constexpr int kMaxHoldIntervals = 20;

std::string Normal(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return path;
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? folder + name : folder + "/" + name;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The bytes of a name as the system gives them.
std::string Bytes(const fs::path& name) {
  const std::u8string text = name.u8string();
  return std::string(text.begin(), text.end());
}

template <typename F>
void ForEachEntry(const std::string& folder, F&& take) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = Bytes(it->path().filename());
    take(name, FileStampOf(Join(folder, name)));
  }
}

bool SameObject(const TFileStamp& a, const TFileStamp& b) {
  return a.Device == b.Device && a.Inode == b.Inode;
}

}  // namespace

TFileSystemWatcher::TFileSystemWatcher(QObject* parent) : TFileSystemWatcher(nullptr, parent) {}

TFileSystemWatcher::TFileSystemWatcher(std::unique_ptr<IFileWatchBackend> backend, QObject* parent)
    : QObject(parent),
      FBackend(backend ? std::move(backend) : MakeFileWatchBackend(this)),
      FSettle(new QTimer(this)),
      FPoll(new QTimer(this)) {
  FSettle->setObjectName(QStringLiteral("timerSettle"));
  FPoll->setObjectName(QStringLiteral("timerPoll"));
  FSettle->setSingleShot(true);
  FSettle->setTimerType(Qt::PreciseTimer);  // a file is stable after the interval, not before
  FBackend->OnEvent = [this](const std::string& path, const std::string& name) {
    OnEvent(path, name);
  };
  connect(FSettle, &QTimer::timeout, this, &TFileSystemWatcher::Settle);
  connect(FPoll, &QTimer::timeout, this, &TFileSystemWatcher::Poll);
}

TFileSystemWatcher::~TFileSystemWatcher() { FBackend->OnEvent = nullptr; }

void TFileSystemWatcher::SetSettleInterval(int ms) { FInterval = std::max(ms, 1); }
int TFileSystemWatcher::SettleInterval() const { return FInterval; }

void TFileSystemWatcher::SetPollInterval(int ms) {
  FPollInterval = std::max(ms, 1);
  if (FPoll->isActive()) FPoll->start(FPollInterval);
}

void TFileSystemWatcher::Watch(const std::string& watch) {
  if (FBackend->Add(watch)) return;
  struct stat st {};
  if (FPolling || ::stat(watch.c_str(), &st) != 0) return;  // gone meanwhile: Arm sees to it
  FPolling = true;
  FPoll->start(FPollInterval);
  emit PollingBegun(FBackend->Problem());
}

// Every path is looked at as after an event the system could not name: a folder's entries
// by their stamps, a file by its own.
void TFileSystemWatcher::Poll() {
  for (const auto& [path, target] : FTargets) FDirty.insert(path);
  if (!FDirty.empty()) Touch();
}

void TFileSystemWatcher::SetPaths(const std::vector<std::string>& paths) {
  std::set<std::string> wanted;
  for (const std::string& path : paths) wanted.insert(Normal(path));
  std::vector<std::string> gone;
  for (const auto& [path, target] : FTargets)
    if (!wanted.count(path)) gone.push_back(path);
  for (const std::string& path : gone) RemovePath(path);
  for (const std::string& path : wanted) AddPath(path);
}

void TFileSystemWatcher::AddPath(const std::string& path) {
  const std::string key = Normal(path);
  if (key.empty() || FTargets.count(key)) return;
  TTarget& target = FTargets[key];
  Arm(key, target);
  // What is there now is the starting point: only what changes after is reported.
  if (target.Folder)
    ForEachEntry(key, [&target](const std::string& name, const TFileStamp& stamp) {
      target.Entries[name] = stamp;
    });
  else
    target.Stamp = FileStampOf(key);
}

void TFileSystemWatcher::RemovePath(const std::string& path) {
  const auto it = FTargets.find(Normal(path));
  if (it == FTargets.end()) return;
  ReleaseAll(it->second);
  FDirty.erase(it->first);
  FTargets.erase(it);
}

std::vector<std::string> TFileSystemWatcher::Paths() const {
  std::vector<std::string> paths;
  for (const auto& [path, target] : FTargets) paths.push_back(path);
  return paths;
}

std::vector<std::string> TFileSystemWatcher::WatchedPaths() const {
  std::vector<std::string> paths = FBackend->Watched();
  std::sort(paths.begin(), paths.end());
  return paths;
}

bool TFileSystemWatcher::Arm(const std::string& path, TTarget& target) {
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  const bool folder = exists && S_ISDIR(st.st_mode);
  std::set<std::string> wanted;
  std::string standin;
  if (exists) {
    wanted.insert(path);
    // A file's folder sees a new file renamed over it, and its creation after a removal.
    if (!folder) wanted.insert(ParentOf(path));
  } else {
    standin = ParentOf(path);
    while (!IsFolder(standin) && ParentOf(standin) != standin) standin = ParentOf(standin);
    wanted.insert(standin);
  }
  const std::set<std::string> held = target.Watches;
  for (const std::string& watch : held)
    if (!wanted.count(watch)) Release(target, watch);
  for (const std::string& watch : wanted) {
    if (!target.Watches.count(watch)) {
      Acquire(target, watch);
      continue;
    }
    // The system's watch follows the file it was made on, not the name: a file renamed
    // over it, or a folder made afresh, needs a new one.
    const TFileStamp now = FileStampOf(watch);
    if (!FBackend->Has(watch) || !SameObject(now, FWatchedAs[watch])) {
      Watch(watch);
      FWatchedAs[watch] = now;
    }
  }
  target.Standin = standin;
  const bool changed = exists != target.Exists || folder != target.Folder;
  target.Exists = exists;
  target.Folder = folder;
  if (!folder) target.Entries.clear();
  return changed;
}

void TFileSystemWatcher::Acquire(TTarget& target, const std::string& watch) {
  target.Watches.insert(watch);
  // Held already, unless the system dropped it (its folder went) and no one noticed yet.
  if (FUsers[watch]++ > 0 && FBackend->Has(watch)) return;
  Watch(watch);
  FWatchedAs[watch] = FileStampOf(watch);
}

void TFileSystemWatcher::Release(TTarget& target, const std::string& watch) {
  if (target.Watches.erase(watch) == 0) return;
  if (--FUsers[watch] > 0) return;
  FUsers.erase(watch);
  FWatchedAs.erase(watch);
  FBackend->Remove(watch);
}

void TFileSystemWatcher::ReleaseAll(TTarget& target) {
  const std::set<std::string> held = target.Watches;
  for (const std::string& watch : held) Release(target, watch);
}

void TFileSystemWatcher::Pend(const std::string& file) {
  FPending[file] = TSeen{FileStampOf(file), TClock::now()};
}

void TFileSystemWatcher::Touch() {
  if (!FSettle->isActive()) FSettle->start(FInterval);
}

void TFileSystemWatcher::OnEvent(const std::string& path, const std::string& name) {
  for (auto& [key, target] : FTargets) {
    if (path.empty()) {  // the system lost track of events
      FDirty.insert(key);
      continue;
    }
    if (!target.Watches.count(path)) continue;
    if (path == key) {
      if (!target.Folder)
        Pend(key);
      else if (!name.empty())
        Pend(Join(key, name));
      else
        FDirty.insert(key);  // the folder itself, or something in it the system did not name
    } else if (path == target.Standin) {
      // Only the next step towards the missing path is news: a folder watched in its
      // place (~/.config, say) is busy with files of its own.
      const std::string rest = key.substr(path == "/" ? 1 : path.size() + 1);
      if (name.empty() || name == rest.substr(0, rest.find('/'))) FDirty.insert(key);
    } else if (name.empty() || name == NameOf(key)) {
      Pend(key);  // in the folder of a file: a new file renamed over it, say
    }
  }
  Touch();
}

void TFileSystemWatcher::CompareEntries(const std::string& path, TTarget& target) {
  std::set<std::string> seen;
  ForEachEntry(path, [&](const std::string& name, const TFileStamp& stamp) {
    seen.insert(name);
    const std::string file = Join(path, name);
    const auto known = target.Entries.find(name);
    if ((known == target.Entries.end() || known->second != stamp) && !FPending.count(file))
      FPending[file] = TSeen{stamp, TClock::now()};
  });
  for (const auto& [name, stamp] : target.Entries)
    if (!seen.count(name)) Pend(Join(path, name));
}

void TFileSystemWatcher::Report(const std::string& path) {
  if (FReports.empty()) FReportsSince = TClock::now();
  FReports.insert(path);
}

// `file` kept `stamp` over the settle interval.
void TFileSystemWatcher::Resolve(const std::string& file, const TFileStamp& stamp) {
  const auto self = FTargets.find(file);
  if (self != FTargets.end() && !self->second.Folder) {
    TTarget& target = self->second;
    Arm(file, target);          // a file renamed over it is watched in its place
    if (target.Folder) return;  // now a folder: its own look settles it
    if (stamp != target.Stamp) {
      target.Stamp = stamp;
      Report(file);
    }
    return;
  }
  const auto folder = FTargets.find(ParentOf(file));
  if (folder == FTargets.end() || !folder->second.Folder) return;
  auto& entries = folder->second.Entries;
  const auto known = entries.find(NameOf(file));
  if (stamp.Exists()) {
    if (known != entries.end() && known->second == stamp) return;
    entries[NameOf(file)] = stamp;
  } else {
    if (known == entries.end()) return;
    entries.erase(known);
  }
  Report(file);
}

void TFileSystemWatcher::Settle() {
  const TClock::time_point now = TClock::now();
  const auto interval = std::chrono::milliseconds(FInterval);

  // Files first, so that what the targets' look below adds waits a whole interval.
  for (auto it = FPending.begin(); it != FPending.end();) {
    if (now - it->second.At < interval) {
      ++it;
      continue;
    }
    const TFileStamp stamp = FileStampOf(it->first);
    if (stamp != it->second.Stamp) {  // still being written
      it->second = TSeen{stamp, now};
      ++it;
      continue;
    }
    const std::string file = it->first;
    it = FPending.erase(it);
    Resolve(file, stamp);
  }

  std::set<std::string> dirty;
  dirty.swap(FDirty);
  for (const std::string& path : dirty) {
    const auto it = FTargets.find(path);
    if (it == FTargets.end()) continue;
    TTarget& target = it->second;
    const bool wasFolder = target.Folder;
    const auto entries = target.Entries;
    const bool changed = Arm(path, target);
    if (wasFolder && !target.Folder) {  // the folder went, and its files with it
      for (const auto& [name, stamp] : entries) {
        FPending.erase(Join(path, name));
        Report(Join(path, name));
      }
    }
    if (target.Folder) {
      if (changed) target.Entries.clear();
      CompareEntries(path, target);
    } else {
      Pend(path);
    }
    if (changed && (wasFolder || target.Folder)) Report(path);
  }

  TClock::time_point next = TClock::time_point::max();
  for (const auto& [file, seen] : FPending) next = std::min(next, seen.At + interval);
  if (!FPending.empty() || !FDirty.empty()) {
    const long long wait =
        std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
    FSettle->start(static_cast<int>(std::clamp<long long>(wait, 1, FInterval)));
  }
  if (FReports.empty()) return;
  if (!FPending.empty() && now - FReportsSince < kMaxHoldIntervals * interval) return;
  std::vector<std::string> reports(FReports.begin(), FReports.end());
  FReports.clear();
  emit PathsChanged(reports);  // last: a handler may run an event loop
}

}  // namespace hueglass
