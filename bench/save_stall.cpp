// How the window answers typing while another program holds the Favourites file's lock:
// `flock Favourites.gpl.lock sleep 20` runs, a favourite is added (its save has to wait),
// and a key is posted to the hex field every 20 ms for as long as the lock is held. Measured
// from inside the event loop: the longest gap between ticks of a 1 ms timer, and the delay
// of each key from its posting to its delivery. The baseline is the same for 3 s with no lock
// held, in the same run. Then the time from the lock's release until the favourite is in the
// file. The goal is under 100 ms for the key delay throughout.
//   save_stall [seconds the lock is held, 20 unless given]
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "library/FileLock.h"
#include "platform/ExeDir.h"
#include "ui/main/MainForm.h"
#include "color/ColorTypes.h"
#include "ui/widgets/ColorSwatch.h"

namespace {

using hueglass::TMainForm;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Notes when each posted key reaches the field.
class TKeyDelay : public QObject {
 public:
  std::vector<Clock::time_point> Posted;
  std::vector<double> Delays;  // ms
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && Delays.size() < Posted.size())
      Delays.push_back(Ms(Clock::now() - Posted[Delays.size()]));
    return false;
  }
};

struct TFigures {
  double LongestGap = 0, LongestKey = 0, MedianKey = 0;
  std::size_t Keys = 0;
};

// Turns the event loop until `done` holds, posting keys and noting the longest tick gap.
TFigures Measure(TMainForm& form, const std::function<bool()>& done) {
  TKeyDelay keys;
  form.edColorHex->installEventFilter(&keys);
  QTimer tick, typing;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(1);
  Clock::time_point last = Clock::now();
  Clock::duration longest{};
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const Clock::time_point now = Clock::now();
    longest = std::max(longest, now - last);
    last = now;
  });
  const QString digits = QStringLiteral("0123456789ABCDEF");
  typing.setInterval(20);
  QObject::connect(&typing, &QTimer::timeout, [&] {
    if (form.edColorHex->text().size() >= 7) form.edColorHex->setText(QStringLiteral("#"));
    const QString text = digits.mid(static_cast<int>(keys.Posted.size() % 16), 1);
    keys.Posted.push_back(Clock::now());
    QCoreApplication::postEvent(
        form.edColorHex, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text));
  });
  tick.start();
  typing.start();
  while (!done())
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  typing.stop();
  QApplication::processEvents();
  form.edColorHex->removeEventFilter(&keys);
  TFigures f;
  f.LongestGap = Ms(std::max(longest, Clock::now() - last));
  f.Keys = keys.Delays.size();
  if (!keys.Delays.empty()) {
    std::vector<double> d = keys.Delays;
    std::sort(d.begin(), d.end());
    f.LongestKey = d.back();
    f.MedianKey = d[d.size() / 2];
  }
  return f;
}

void Print(const char* what, const TFigures& f) {
  std::printf(
      "%-28s longest loop gap %7.1f ms, key delay median %6.1f ms, longest %7.1f ms (%zu keys)\n",
      what, f.LongestGap, f.MedianKey, f.LongestKey, f.Keys);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

  hueglass::bench::TTempExeDir dir;
  dir.WriteFile("palettes/small.gpl", hueglass::bench::PaletteText(100, 16));
  hueglass::ExeDir = dir.Path();
  hueglass::ExeFileName = "hueglass";
  hueglass::ExeBaseName = "hueglass";
  for (const char* name : {"XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
    qputenv(name, QByteArray::fromStdString(dir.Path() + "xdg/" + name));
  auto form = std::make_unique<TMainForm>();
  form->FormCreate();
  form->show();
  form->FinishLoading();
  const std::string favourites = form->Library().Favourites().Path();

  QElapsedTimer idle;
  idle.start();
  Print("no lock held (3 s)", Measure(*form, [&] { return idle.elapsed() >= 3000; }));

  QProcess stranger;
  stranger.start(QStringLiteral("flock"), {QString::fromStdString(favourites + ".lock"),
                                           QStringLiteral("sleep"), QString::number(seconds)});
  if (!stranger.waitForStarted()) {
    std::fputs("save_stall: cannot start flock\n", stderr);
    return 1;
  }
  for (;;) {
    const hueglass::TFileLock probe(favourites + ".lock", std::chrono::milliseconds(0));
    if (probe.HeldElsewhere()) break;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  form->shpColor->SetColor(hueglass::RGBColor(12, 34, 56));
  form->btnColorFavoritesClick();
  if (ReadAll(favourites).find("012 034 056") != std::string::npos) {
    std::fputs("save_stall: the favourite was saved while the lock was held\n", stderr);
    return 1;
  }
  char label[64];
  std::snprintf(label, sizeof label, "lock held by flock (%d s)", seconds);
  Print(label, Measure(*form, [&] { return stranger.state() == QProcess::NotRunning; }));

  const Clock::time_point freed = Clock::now();
  while (ReadAll(favourites).find("012 034 056") == std::string::npos &&
         Clock::now() - freed < std::chrono::seconds(30))
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  const bool saved = ReadAll(favourites).find("012 034 056") != std::string::npos;
  std::printf("%-28s %s %.0f ms after the lock was free\n", "the favourite",
              saved ? "saved" : "NOT saved", Ms(Clock::now() - freed));
  return saved ? 0 : 1;
}
