// The file system watcher on real files: renames over a watched file, folders made later,
// bursts, files still being written, and a folder of very many files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileSystemWatcher.h"
#include "platform/FileWatchBackend.h"
#include "support/TempDir.h"

using namespace hueglass;
using namespace hueglass::test;

namespace {

using TPaths = std::vector<std::string>;

}  // namespace

// QCOMPARE shows the paths of a failed comparison.
namespace QTest {
template <>
inline char* toString(const std::vector<std::string>& paths) {
  QByteArray text = "{";
  for (const std::string& path : paths) text += " " + QByteArray::fromStdString(path);
  return qstrdup(text + " }");
}
}  // namespace QTest

namespace {

// Well above the settle interval, for a loaded machine.
constexpr int kWaitMs = 10000;

// A new file renamed over `path`, the way an atomic save replaces it.
void ReplaceByRename(const std::string& path, const std::string& text) {
  WriteFile(path + ".tmp~", text);
  QVERIFY(::rename((path + ".tmp~").c_str(), path.c_str()) == 0);
}

void AppendInPlace(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
  QVERIFY(fd >= 0);
  QCOMPARE(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fd);
}

// A system that gives no watch at all, as when the user's inotify instances or watches are
// used up by other programs.
class TRefusingBackend final : public IFileWatchBackend {
 public:
  bool Add(const std::string&) override { return false; }
  std::string Problem() const override { return "no watches left"; }
  void Remove(const std::string&) override {}
  std::vector<std::string> Watched() const override { return {}; }
  bool Has(const std::string&) const override { return false; }
};

// Every signal of `watcher`, in turn.
struct TRecorder {
  std::vector<TPaths> Signals;
  explicit TRecorder(TFileSystemWatcher& watcher) {
    QObject::connect(&watcher, &TFileSystemWatcher::PathsChanged, &watcher,
                     [this](const TPaths& paths) { Signals.push_back(paths); });
  }
  // Waits for the next signal; {} when none comes in time.
  TPaths Next() {
    const std::size_t before = Signals.size();
    if (!QTest::qWaitFor([&] { return Signals.size() > before; }, kWaitMs)) return {};
    return Signals[before];
  }
  // Lets a few settle intervals pass; true when no signal came meanwhile.
  bool Quiet(const TFileSystemWatcher& watcher) {
    const std::size_t before = Signals.size();
    QTest::qWait(4 * watcher.SettleInterval());
    return Signals.size() == before;
  }
};

}  // namespace

class TestFileSystemWatcher : public QObject {
  Q_OBJECT

 private slots:
  // The trap of every atomic save: the file watched is replaced by another. It stays
  // watched, however often that happens, and a change in place is seen after it too.
  void aFileReplacedByARenameStaysWatched() {
    TTempDir dir;
    const std::string file = dir / "Favourites.gpl";
    WriteFile(file, "one\n");
    TFileSystemWatcher watcher;
    TRecorder recorder(watcher);
    watcher.AddPath(file);
    QCOMPARE(watcher.WatchedPaths(), (TPaths{dir.Path().native(), file}));

    for (const char* text : {"two\n", "three\n"}) {
      ReplaceByRename(file, text);
      QCOMPARE(recorder.Next(), TPaths{file});
      QCOMPARE(watcher.WatchedPaths(), (TPaths{dir.Path().native(), file}));
    }
    AppendInPlace(file, "four\n");
    QCOMPARE(recorder.Next(), TPaths{file});
    // Another file of the folder is none of its business.
    WriteFile(dir / "other.txt", "x");
    QVERIFY(recorder.Quiet(watcher));
    // Removed, then made again.
    QVERIFY(::unlink(file.c_str()) == 0);
    QCOMPARE(recorder.Next(), TPaths{file});
    QCOMPARE(watcher.WatchedPaths(), TPaths{dir.Path().native()});
    WriteFile(file, "five\n");
    QCOMPARE(recorder.Next(), TPaths{file});
    QCOMPARE(watcher.WatchedPaths(), (TPaths{dir.Path().native(), file}));
  }

  // A missing folder (a name that is not UTF-8, as a user's folder may be) is watched
  // through the nearest folder above it, which is busy with files of its own meanwhile;
  // made later, step by step, it is picked up, and so are its files. Removed and made
  // again, it is watched afresh.
  void aMissingFolderIsPickedUpWhenItIsMade() {
    TTempDir dir;
    const std::string top = dir.Path().native();
    const std::string a = dir / "a\xff\xfe";
    const std::string target = a + "/b/palettes";
    TFileSystemWatcher watcher;
    TRecorder recorder(watcher);
    watcher.AddPath(target + "/");
    QCOMPARE(watcher.Paths(), TPaths{target});
    QCOMPARE(watcher.WatchedPaths(), TPaths{top});

    WriteFile(dir / "busy.txt", "x");
    QVERIFY(::mkdir(a.c_str(), 0700) == 0);
    QTRY_COMPARE_WITH_TIMEOUT(watcher.WatchedPaths(), TPaths{a}, kWaitMs);
    QVERIFY(recorder.Signals.empty());  // nothing of the target yet

    std::filesystem::create_directories(target);
    QCOMPARE(recorder.Next(), TPaths{target});
    QCOMPARE(watcher.WatchedPaths(), TPaths{target});
    WriteFile(target + "/blues.gpl", "GIMP Palette\n");
    QCOMPARE(recorder.Next(), TPaths{target + "/blues.gpl"});

    std::filesystem::remove_all(target);
    QCOMPARE(recorder.Next(), (TPaths{target, target + "/blues.gpl"}));
    QTRY_COMPARE_WITH_TIMEOUT(watcher.WatchedPaths(), TPaths{a + "/b"}, kWaitMs);
    std::filesystem::create_directories(target);
    QCOMPARE(recorder.Next(), TPaths{target});
    WriteFile(target + "/reds.gpl", "GIMP Palette\n");
    QCOMPARE(recorder.Next(), TPaths{target + "/reds.gpl"});
  }

  // Files added, written, removed and renamed over at once: one signal names them all.
  void aBurstIsOneSignal() {
    TTempDir dir;
    const std::string folder = dir / "palettes";
    const std::string file = dir / "Favourites.gpl";
    WriteFile(folder + "/old.gpl", "old\n");
    WriteFile(folder + "/gone.gpl", "gone\n");
    WriteFile(file, "one\n");
    TFileSystemWatcher watcher;
    TRecorder recorder(watcher);
    watcher.SetPaths({folder, file});

    TPaths want{file, folder + "/gone.gpl", folder + "/old.gpl"};
    for (int i = 0; i < 30; ++i) {
      const std::string name = folder + "/new" + std::to_string(i) + ".gpl";
      WriteFile(name, "new\n");
      want.push_back(name);
    }
    AppendInPlace(folder + "/old.gpl", "more\n");
    QVERIFY(::unlink((folder + "/gone.gpl").c_str()) == 0);
    ReplaceByRename(file, "two\n");
    std::sort(want.begin(), want.end());
    QCOMPARE(recorder.Next(), want);
    QVERIFY(recorder.Quiet(watcher));
    QCOMPARE(recorder.Signals.size(), 1u);
  }

  // A file written bit by bit is reported once it stays the same, whole.
  void aFileBeingWrittenIsReportedOnceItIsStable() {
    TTempDir dir;
    const std::string file = dir / "slow.gpl";
    TFileSystemWatcher watcher;
    watcher.SetSettleInterval(1000);
    std::vector<std::string> seen;  // the file as it was when reported
    QObject::connect(&watcher, &TFileSystemWatcher::PathsChanged, &watcher,
                     [&](const TPaths&) { seen.push_back(ReadFile(file)); });
    watcher.AddPath(dir.Path().native());
    WriteFile(file, "GIMP Palette\n");
    std::string whole = "GIMP Palette\n";
    for (int i = 0; i < 10; ++i) {
      QTest::qWait(50);  // events are read meanwhile
      const std::string line = std::to_string(i) + " 0 0 c" + std::to_string(i) + "\n";
      AppendInPlace(file, line);
      whole += line;
    }
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 1u, kWaitMs);
    QCOMPARE(seen[0], whole);
  }

  // A folder of 20,000 palettes costs one watch, and the one palette written in place,
  // with its size unchanged, is found by its stamp.
  void aFolderOfTwentyThousandFilesIsOneWatch() {
    TTempDir dir;
    const std::string folder = dir / "palettes";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 20000; ++i) {
      const std::string name = folder + "/p" + std::to_string(i) + ".gpl";
      const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      QVERIFY(fd >= 0);
      QCOMPARE(::write(fd, "GIMP Palette\n0 0 0\n", 19), 19);
      ::close(fd);
    }
    TFileSystemWatcher watcher;
    TRecorder recorder(watcher);
    const std::string missing = dir / "not/yet";
    watcher.SetPaths({folder, missing});
    QCOMPARE(watcher.WatchedPaths(), (TPaths{dir.Path().native(), folder}));

    const std::string changed = folder + "/p12345.gpl";
    const int fd = ::open(changed.c_str(), O_WRONLY);
    QVERIFY(fd >= 0);
    QCOMPARE(::pwrite(fd, "1 2 3", 5, 13), 5);  // same size, other colors
    ::close(fd);
    QCOMPARE(recorder.Next(), TPaths{changed});
  }

  // Without the system's watch every path is looked at each poll interval, by its stamps:
  // the same changes are reported (a file renamed over, a folder's new, written and removed
  // files, a missing folder made), and the switch is said once.
  void withoutWatchesItPolls() {
    TTempDir dir;
    const std::string file = dir / "Favourites.gpl";
    const std::string folder = dir / "palettes";
    const std::string missing = dir / "later";
    WriteFile(file, "one\n");
    WriteFile(folder + "/old.gpl", "old\n");
    TFileSystemWatcher watcher(std::make_unique<TRefusingBackend>(), nullptr);
    watcher.SetPollInterval(200);
    std::vector<std::string> problems;
    QObject::connect(&watcher, &TFileSystemWatcher::PollingBegun, &watcher,
                     [&](const std::string& problem) { problems.push_back(problem); });
    TRecorder recorder(watcher);
    watcher.SetPaths({file, folder, missing});
    QVERIFY(watcher.Polling());
    QCOMPARE(problems, TPaths{"no watches left"});
    QVERIFY(recorder.Quiet(watcher));  // what is there at the start is no change

    ReplaceByRename(file, "two\n");
    QCOMPARE(recorder.Next(), TPaths{file});
    WriteFile(folder + "/new.gpl", "new\n");
    QVERIFY(::unlink((folder + "/old.gpl").c_str()) == 0);
    QCOMPARE(recorder.Next(), (TPaths{folder + "/new.gpl", folder + "/old.gpl"}));
    AppendInPlace(folder + "/new.gpl", "more\n");
    QCOMPARE(recorder.Next(), TPaths{folder + "/new.gpl"});
    std::filesystem::create_directories(missing);
    QCOMPARE(recorder.Next(), TPaths{missing});
    QVERIFY(recorder.Quiet(watcher));
    QCOMPARE(problems.size(), 1u);
  }
};

QTEST_GUILESS_MAIN(TestFileSystemWatcher)
#include "test_file_system_watcher.moc"
