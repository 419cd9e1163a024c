// Qt's file system watcher where the system's own watch is not written for: it says that a
// folder changed, not which entry, and paths pass through QString (lossless where the
// system's paths are UTF-16 or UTF-8).
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>

#include "platform/FileWatchBackend.h"

namespace hueglass {

namespace {

class TQtWatchBackend final : public IFileWatchBackend {
 public:
  explicit TQtWatchBackend(QObject* owner) : FWatcher(new QFileSystemWatcher(owner)) {
    auto changed = [this](const QString& path) {
      const auto it = FPaths.constFind(path);
      if (it != FPaths.constEnd() && OnEvent) OnEvent(*it, {});
    };
    QObject::connect(FWatcher, &QFileSystemWatcher::fileChanged, FWatcher, changed);
    QObject::connect(FWatcher, &QFileSystemWatcher::directoryChanged, FWatcher, changed);
  }
  ~TQtWatchBackend() override { delete FWatcher; }

  bool Add(const std::string& path) override {
    Remove(path);
    const QString name = QString::fromUtf8(path);
    if (!FWatcher->addPath(name)) {
      FProblem = "the system refused to watch " + path;
      return false;
    }
    FProblem.clear();
    FPaths.insert(name, path);
    return true;
  }
  std::string Problem() const override { return FProblem; }
  void Remove(const std::string& path) override {
    const QString name = QString::fromUtf8(path);
    if (FPaths.remove(name) > 0) FWatcher->removePath(name);
  }
  std::vector<std::string> Watched() const override {
    std::vector<std::string> paths;
    for (const QString& path : FWatcher->files() + FWatcher->directories())
      if (FPaths.contains(path)) paths.push_back(FPaths.value(path));
    return paths;
  }
  bool Has(const std::string& path) const override {
    return FPaths.contains(QString::fromUtf8(path));
  }

 private:
  QFileSystemWatcher* FWatcher;
  QHash<QString, std::string> FPaths;
  std::string FProblem;
};

}  // namespace

std::unique_ptr<IFileWatchBackend> MakeFileWatchBackend(QObject* owner) {
  return std::make_unique<TQtWatchBackend>(owner);
}

}  // namespace hueglass
