#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "color/ShownArgument.h"
#include "platform/ExeDir.h"
#include "platform/ProgramFiles.h"
#include "platform/TextDomain.h"

#ifndef HUEGLASS_VERSION
#error "the build passes the program's version as HUEGLASS_VERSION"
#endif

namespace hueglass {

namespace {

std::string Tr(const char* msgid) { return TranslateText(msgid); }

constexpr const char* kSynopsis =
    N_("Usage: hueglass [--picker=portal|screen]\n"
       "       hueglass --describe COLOR [--json] [--severity S]\n"
       "       hueglass --pick [--picker=portal|screen]\n"
       "       hueglass --help | --version\n");

constexpr const char* kOptions =
    N_("Without options the program opens its window: the palettes, Favourites and\n"
       "the color under the mouse pointer.\n"
       "\n"
       "  --describe COLOR  print every notation of COLOR, its nearest named colors\n"
       "                    and its contrast with white and black, and exit; no\n"
       "                    window is opened and no display is needed\n"
       "  --json            with --describe: print one JSON object instead\n"
       "  --severity S      with --describe: the severity of the color-vision\n"
       "                    deficiencies shown, from 0 to 1 (by default 1:\n"
       "                    protanopia, deuteranopia, tritanopia)\n"
       "  --pick            pick one color from the screen, print it as #RRGGBB\n"
       "                    and exit (exit status 0 picked, 1 cancelled,\n"
       "                    2 impossible)\n"
       "  --picker=portal|screen\n"
       "                    pick through the desktop portal or by reading the\n"
       "                    screen (by default the portal in a Wayland session,\n"
       "                    else the screen)\n"
       "  -h, --help        print this help and exit\n"
       "  --version         print the program's name and version and exit\n"
       "\n"
       "COLOR is any form CSS Color 4 writes an sRGB color in: #RGB or #RRGGBB (the\n"
       "# may be left out; #RGBA and #RRGGBBAA are taken, the alpha ignored), rgb()\n"
       "and rgba(), hsl() and hsla(), hwb(), lab(), lch(), oklab(), oklch() and\n"
       "color(display-p3 r g b), with commas or spaces, percentages, hue angles\n"
       "(deg, grad, rad, turn) and none; or a CSS color name. For example:\n"
       "'#FF6347', ff6347, 'rgb(255 99 71)', 'hsl(9 100% 64%)', 'oklch(0.7 0.19 32)',\n"
       "tomato.\n"
       "\n"
       "The toolkit's own options (-platform, -style, -display, ...) are passed on\n"
       "to it. Exit status 2: the command line or COLOR was not understood.\n");

constexpr const char* kSeeHelp = N_("\"hueglass --help\" lists the options.");

// The options Qt 6 reads itself (its core, gui and widgets libraries and the xcb plug-in),
// taken with one dash or two, as Qt takes them: those followed by a value, and the others.
constexpr std::string_view kToolkitWithValue[] = {"platform",
                                                  "platformpluginpath",
                                                  "platformtheme",
                                                  "plugin",
                                                  "qwindowgeometry",
                                                  "geometry",
                                                  "qwindowtitle",
                                                  "title",
                                                  "qwindowicon",
                                                  "icon",
                                                  "session",
                                                  "style",
                                                  "stylesheet",
                                                  "display",
                                                  "name",
                                                  "visual",
                                                  "qmljsdebugger"};
constexpr std::string_view kToolkitFlags[] = {"reverse", "testability", "widgetcount", "qdevel",
                                              "qdebug",  "nograb",      "dograb",      "sync"};
constexpr std::string_view kToolkitJoined[] = {"style=", "stylesheet=", "qmljsdebugger="};

// 0: not the toolkit's; 1: an option alone; 2: an option and the argument after it.
int ToolkitOption(std::string_view arg) {
  if (!arg.starts_with("-")) return 0;
  arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
  for (std::string_view o : kToolkitWithValue)
    if (arg == o) return 2;
  for (std::string_view o : kToolkitFlags)
    if (arg == o) return 1;
  for (std::string_view o : kToolkitJoined)
    if (arg.starts_with(o)) return 1;
  return 0;
}

// A severity: a plain decimal number from 0 to 1.
bool ReadSeverity(std::string_view text, double& severity) {
  double v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(v) || v < 0 || v > 1)
    return false;
  severity = v;
  return true;
}

void UseTexts() {
  InitExeDir();
  UseEnvironmentLocale();
  BindTextDomain(ExeBaseName, ProgramFiles().LocaleDir());
}

}  // namespace

TCommandLine ReadCommandLine(int argc, const char* const* argv) {
  TCommandLine line;
  bool help = false, version = false, describe = false, pick = false;
  // The first argument that --describe does not take, and the first one unknown.
  std::string_view notForDescribe, unknown, badSeverity;
  bool severityMissing = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (arg == "--describe") {
      describe = true;
      if (i + 1 < argc) {
        line.Color = argv[++i];
        line.HaveColor = true;
      }
    } else if (arg.starts_with("--describe=")) {
      describe = true;
      line.Color = arg.substr(std::string_view("--describe=").size());
      line.HaveColor = true;
    } else if (arg == "--json") {
      line.JSON = true;
    } else if (arg == "--severity" || arg.starts_with("--severity=")) {
      line.HaveSeverity = true;
      std::string_view value;
      if (arg != "--severity")
        value = arg.substr(std::string_view("--severity=").size());
      else if (i + 1 < argc)
        value = argv[++i];
      if (value.empty())
        severityMissing = true;
      else if (!ReadSeverity(value, line.Severity) && badSeverity.empty())
        badSeverity = value;
    } else if (arg == "--pick" || arg == "--picker" || arg.starts_with("--picker=")) {
      pick = pick || arg == "--pick";
      if (notForDescribe.empty()) notForDescribe = arg;
    } else if (const int n = ToolkitOption(arg); n > 0) {
      if (notForDescribe.empty()) notForDescribe = arg;
      if (n == 2 && i + 1 < argc) ++i;
    } else if (arg.starts_with("-")) {
      if (unknown.empty()) unknown = arg;
    } else if (notForDescribe.empty()) {
      notForDescribe = arg;  // the window and --pick take no other argument, and ignore it
    }
  }
  auto refuse = [&line](const char* complaint, std::string_view argument) {
    line.Command = TCommand::cmRefused;
    line.Complaint = complaint;
    line.Argument = argument;
    return line;
  };
  if (!unknown.empty()) return refuse(N_("hueglass: unknown option \"%1\""), unknown);
  if (help) {
    line.Command = TCommand::cmHelp;
    return line;
  }
  if (version) {
    line.Command = TCommand::cmVersion;
    return line;
  }
  if (describe) {
    if (severityMissing) return refuse(N_("hueglass: --severity needs a number from 0 to 1"), {});
    if (!badSeverity.empty())
      return refuse(N_("hueglass: --severity needs a number from 0 to 1, not \"%1\""), badSeverity);
    if (!notForDescribe.empty())
      return refuse(N_("hueglass: \"%1\" does not go with --describe"), notForDescribe);
    if (!line.HaveColor)
      return refuse(N_("hueglass: --describe needs a color: #RRGGBB, a CSS color function such as "
                       "rgb() or oklch(), or a CSS color name"),
                    {});
    line.Command = TCommand::cmDescribe;
    return line;
  }
  if (line.JSON) return refuse(N_("hueglass: --json goes with --describe only"), {});
  if (line.HaveSeverity) return refuse(N_("hueglass: --severity goes with --describe only"), {});
  line.Command = pick ? TCommand::cmPick : TCommand::cmWindow;
  return line;
}

int AnswerCommandLine(const TCommandLine& line) {
  UseTexts();
  if (line.Command == TCommand::cmVersion) {
    std::printf("Hueglass %s\n", HUEGLASS_VERSION);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (line.Command == TCommand::cmHelp) {
    const std::string text = Tr(kSynopsis) + "\n" + Tr(kOptions);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  const std::string complaint =
      line.Complaint != nullptr ? ArgText(Tr(line.Complaint), ShownArgument(line.Argument)) : "";
  const std::string text = complaint + "\n" + Tr(kSynopsis) + Tr(kSeeHelp) + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  return 2;
}

}  // namespace hueglass
