// Watches files and folders and says, once a burst of changes has settled, which paths
// changed. A file replaced by a rename (every atomic save) stays watched; a path that does
// not exist yet is watched through the nearest folder above it that does, so its creation
// is seen; a folder costs one watch of the system whatever the number of its files (the
// file that changed is found by its stamp). A file is reported only once it is stable: its
// stamp the same over the settle interval, so a file being written is not read half-way.
// Where the system gives no watch (its watches or instances used up), the watcher looks
// at its paths' stamps every PollInterval instead, from then on.
#pragma once

#include <QObject>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "color/FileStamp.h"

class QTimer;

namespace hueglass {

class IFileWatchBackend;

class TFileSystemWatcher : public QObject {
  Q_OBJECT

 public:
  static constexpr int DefaultSettleInterval = 100;  // ms
  static constexpr int DefaultPollInterval = 2000;   // ms

  explicit TFileSystemWatcher(QObject* parent = nullptr);
  // With `backend` in place of the system's watch (a test's, which may refuse).
  TFileSystemWatcher(std::unique_ptr<IFileWatchBackend> backend, QObject* parent);
  ~TFileSystemWatcher() override;

  // The files and folders to watch, as the system's bytes; a path already watched keeps
  // what it knows. A folder's files are watched with it.
  void SetPaths(const std::vector<std::string>& paths);
  void AddPath(const std::string& path);
  void RemovePath(const std::string& path);
  // The paths asked for, without a trailing "/".
  std::vector<std::string> Paths() const;
  // What the system watches for them now: each file and folder there is, the folder of
  // each file, and for a missing path the nearest folder above it.
  std::vector<std::string> WatchedPaths() const;

  // How long a changed file must stay the same before it is reported.
  void SetSettleInterval(int ms);
  int SettleInterval() const;
  // How often the paths are looked at once the system's watches failed.
  void SetPollInterval(int ms);
  int PollInterval() const { return FPollInterval; }
  bool Polling() const { return FPolling; }

 signals:
  // The files that came, went or were written (each stable), and the watched paths that
  // came into being or went away; sorted, each once. One signal for a burst.
  void PathsChanged(const std::vector<std::string>& paths);
  // The system refused a watch (`problem` says why, for a person): changes are seen by
  // looking from now on. Once per watcher.
  void PollingBegun(const std::string& problem);

 private:
  using TClock = std::chrono::steady_clock;
  struct TTarget {
    bool Exists = false;  // when last looked at
    bool Folder = false;
    TFileStamp Stamp;               // a file's, as last reported (or first seen)
    std::set<std::string> Watches;  // the system watches held for it
    std::string Standin;            // while missing: the folder watched in its place
    std::unordered_map<std::string, TFileStamp> Entries;  // a folder's, by name
  };
  std::map<std::string, TTarget> FTargets;
  std::unique_ptr<IFileWatchBackend> FBackend;
  std::map<std::string, int> FUsers;             // system watch -> targets holding it
  std::map<std::string, TFileStamp> FWatchedAs;  // system watch -> what it was made on
  struct TSeen {
    TFileStamp Stamp;
    TClock::time_point At;
  };
  std::map<std::string, TSeen> FPending;  // changed files -> their stamp when last seen
  std::set<std::string> FDirty;           // targets to look at afresh
  std::set<std::string> FReports;
  TClock::time_point FReportsSince;
  QTimer* FSettle;
  int FInterval = DefaultSettleInterval;
  QTimer* FPoll;
  int FPollInterval = DefaultPollInterval;
  bool FPolling = false;

  void OnEvent(const std::string& path, const std::string& name);
  void Settle();
  void Touch();
  // Brings the target's system watches in line with what is there now; true when it came
  // into being, went away or turned from file to folder or back.
  bool Arm(const std::string& path, TTarget& target);
  void Acquire(TTarget& target, const std::string& watch);
  // Asks the system for `watch`; a refusal for a path that is there begins polling.
  void Watch(const std::string& watch);
  void Poll();
  void Release(TTarget& target, const std::string& watch);
  void ReleaseAll(TTarget& target);
  // Puts every entry whose stamp differs from the one known into FPending.
  void CompareEntries(const std::string& path, TTarget& target);
  void Resolve(const std::string& file, const TFileStamp& stamp);
  void Report(const std::string& path);
  void Pend(const std::string& file);
};

}  // namespace hueglass
