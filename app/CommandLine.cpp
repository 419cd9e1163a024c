/*
 * Reads the arguments in one pass and decides afterwards. The loop only records flags, the values
 * it takes and the first offending argument of each kind. The checks after it then apply a fixed
 * order of precedence: an unknown option, help, version, two terminal commands at once, each
 * command's own rules, and finally --pick or the window. AnswerCommandLine prints help, the
 * version or the complaint of a refused line. Message ids are marked with N_ and translated only
 * when shown, after UseTexts has bound the catalogs.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "color/AreaAverage.h"
#include "color/ShownArgument.h"
#include "platform/ExeDir.h"
#include "platform/ProgramFiles.h"
#include "platform/StandardStreams.h"
#include "platform/TextDomain.h"

#ifndef HUEGLASS_VERSION
#error "the build passes the program's version as HUEGLASS_VERSION"
#endif

namespace hueglass {

namespace {

// Translates through the domain that UseTexts binds, so it gives translated text only after that
// has run.
std::string Tr(const char* msgid) { return TranslateText(msgid); }

// Printed before the options in --help, and after a complaint on standard error.
constexpr const char* kSynopsis =
    N_("Usage: hueglass [--picker=portal|screen]\n"
       "       hueglass --describe COLOR [--json] [--severity S]\n"
       "       hueglass --convert IN OUT\n"
       "       hueglass --palettes [--json]\n"
       "       hueglass --pick [--size N] [--json] [--picker=portal|screen]\n"
       "       hueglass --help | --version\n");

constexpr const char* kOptions =
    N_("Without options the program opens its window: the palettes, Favourites and\n"
       "the color under the mouse pointer.\n"
       "\n"
       "  --describe COLOR  print every notation of COLOR, its nearest named colors\n"
       "                    and its contrast with white and black, and exit; no\n"
       "                    window is opened and no display is needed\n"
       "  --json            with --describe or --pick: print one JSON object instead;\n"
       "                    with --palettes: a JSON array\n"
       "  --convert IN OUT  read the palette file IN (GIMP, LibreOffice, Scribus,\n"
       "                    SwatchBooker, Krita, Adobe .ase and .aco, Paint.NET,\n"
       "                    JASC) and write it as OUT, in the format OUT's\n"
       "                    extension names: .gpl, .ase, .aco, .soc, .css or\n"
       "                    .json (design tokens); exit status 0 written, 1 the\n"
       "                    writing failed, 2 IN is no palette or the format is\n"
       "                    unknown\n"
       "  --palettes        list the palettes the program reads: name, format,\n"
       "                    colors and file, one line each, and the files that\n"
       "                    are no palettes with their problem; no display is\n"
       "                    needed\n"
       "  --severity S      with --describe: the severity of the color-vision\n"
       "                    deficiencies shown, from 0 to 1 (by default 1:\n"
       "                    protanopia, deuteranopia, tritanopia)\n"
       "  --pick            pick one color from the screen, print it as #RRGGBB\n"
       "                    and exit (exit status 0 picked, 1 cancelled,\n"
       "                    2 impossible or another --pick running); while picking\n"
       "                    + and - change the area averaged\n"
       "  --size N          with --pick: average a square of N x N screen pixels\n"
       "                    (1, 3, 5, 11 or 31; 1 by default)\n"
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

// Ends the usage that follows a complaint.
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
// Toolkit options taken alone, with no value after them.
constexpr std::string_view kToolkitFlags[] = {"reverse", "testability", "widgetcount", "qdevel",
                                              "qdebug",  "nograb",      "dograb",      "sync"};
// Forms that carry their value in the same argument, such as "-style=fusion".
constexpr std::string_view kToolkitJoined[] = {"style=", "stylesheet=", "qmljsdebugger="};

// 0: not the toolkit's; 1: an option alone; 2: an option and the argument after it.
int ToolkitOption(std::string_view arg) {
  // A single or double dash is removed first. "--display" becomes "display" and returns 2.
  // "-style=fusion" becomes "style=fusion", matches only a joined prefix, and returns 1. A lone
  // "-" becomes empty, matches nothing and returns 0.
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
  // from_chars takes no leading sign or space, so "+0.5" and " 0.5" are refused. "0.5x" fails the
  // end check, "inf" and "nan" fail isfinite, and "1.5" fails the range check.
  double v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(v) || v < 0 || v > 1)
    return false;
  severity = v;
  return true;
}

// The executable's folder must be known before ProgramFiles can name the locale folder, and the
// environment's locale must be set before the domain is bound.
void UseTexts() {
  InitExeDir();
  UseEnvironmentLocale();
  BindTextDomain(ExeBaseName, ProgramFiles().LocaleDir());
}

}  // namespace

TCommandLine ReadCommandLine(int argc, const char* const* argv) {
  TCommandLine line;
  bool help = false, version = false, describe = false, pick = false, convert = false,
       palettes = false, convertFiles = false;
  // The first argument that --describe (or --convert, --palettes) does not take, and the
  // first one unknown.
  std::string_view notForDescribe, unknown, badSeverity;
  bool severityMissing = false;
  // --size's value, and the first one that is no size.
  bool haveSize = false;
  std::string_view badSize;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (arg == "--describe") {
      describe = true;
      // When --describe is the last argument, HaveColor stays false and the line is refused later
      // for lacking a color.
      if (i + 1 < argc) {
        line.Color = argv[++i];
        line.HaveColor = true;
      }
    } else if (arg.starts_with("--describe=")) {
      describe = true;
      line.Color = arg.substr(std::string_view("--describe=").size());
      line.HaveColor = true;
    } else if (arg == "--convert") {
      convert = true;
      // --convert takes the next two arguments whatever they are. If fewer than two remain, i =
      // argc ends the loop, so a lone trailing argument is not read as an option, and convertFiles
      // stays false.
      if (i + 2 < argc) {
        line.ConvertIn = argv[++i];
        line.ConvertOut = argv[++i];
        convertFiles = true;
      } else {
        i = argc;
      }
    } else if (arg == "--palettes") {
      palettes = true;
    } else if (arg == "--json") {
      line.JSON = true;
    } else if (arg == "--size" || arg.starts_with("--size=")) {
      // --size belongs to --pick only, so it also counts as an argument that --describe, --convert
      // and --palettes do not take.
      if (notForDescribe.empty()) notForDescribe = arg;
      haveSize = true;
      std::string_view value;
      if (arg != "--size")
        value = arg.substr(std::string_view("--size=").size());
      else if (i + 1 < argc)
        value = argv[++i];
      int size = 0;
      // A null data() marks badSize as unset, so an empty value can still be recorded. A missing
      // value has a null data(), so it becomes "", a non-null empty view. Only the first bad value
      // is kept.
      if (!ParseAreaSize(value, size) && !badSize.data()) badSize = value.data() ? value : "";
    } else if (arg == "--severity" || arg.starts_with("--severity=")) {
      line.HaveSeverity = true;
      std::string_view value;
      if (arg != "--severity")
        value = arg.substr(std::string_view("--severity=").size());
      else if (i + 1 < argc)
        value = argv[++i];
      // "--severity=" and a trailing "--severity" both count as missing; only the first unreadable
      // value is kept.
      if (value.empty())
        severityMissing = true;
      else if (!ReadSeverity(value, line.Severity) && badSeverity.empty())
        badSeverity = value;
    } else if (arg == "--pick" || arg == "--picker" || arg.starts_with("--picker=")) {
      // --picker alone does not ask for --pick: it also goes with the window.
      pick = pick || arg == "--pick";
      if (notForDescribe.empty()) notForDescribe = arg;
    } else if (const int n = ToolkitOption(arg); n > 0) {
      if (notForDescribe.empty()) notForDescribe = arg;
      // A toolkit option that takes a value skips it, so that "-style fusion" does not record
      // "fusion" as a stray argument.
      if (n == 2 && i + 1 < argc) ++i;
    } else if (arg.starts_with("-")) {
      // Only the first unknown option is kept for the complaint.
      if (unknown.empty()) unknown = arg;
    } else if (notForDescribe.empty()) {
      // Only the first stray word is kept.
      notForDescribe = arg;  // the window and --pick take no other argument, and ignore it
    }
  }
  // Returns a copy of line marked refused, with the message id and the argument that %1 stands
  // for.
  auto refuse = [&line](const char* complaint, std::string_view argument) {
    line.Command = TCommand::cmRefused;
    line.Complaint = complaint;
    line.Argument = argument;
    return line;
  };
  // An unknown option is refused even when --help or --version is also given.
  if (!unknown.empty()) return refuse(N_("hueglass: unknown option \"%1\""), unknown);
  if (help) {
    line.Command = TCommand::cmHelp;
    return line;
  }
  if (version) {
    line.Command = TCommand::cmVersion;
    return line;
  }
  // One of the commands that answer on the terminal at a time.
  if (describe + convert + palettes > 1) {
    // The complaint names the first command set in the order describe, convert, palettes, and the
    // argument names another one. With describe and convert, "--convert" does not go with
    // --describe. With describe and palettes, "--palettes" is named. With convert and palettes,
    // "--palettes" does not go with --convert.
    const bool describeFirst = describe;
    const char* complaint = describeFirst ? N_("hueglass: \"%1\" does not go with --describe")
                            : convert     ? N_("hueglass: \"%1\" does not go with --convert")
                                          : N_("hueglass: \"%1\" does not go with --palettes");
    const std::string_view other = describeFirst && convert ? "--convert" : "--palettes";
    return refuse(complaint, other);
  }
  // --convert takes nothing but its two files: stray arguments, --json and --severity are refused,
  // and so is a missing file pair.
  if (convert) {
    if (!notForDescribe.empty())
      return refuse(N_("hueglass: \"%1\" does not go with --convert"), notForDescribe);
    if (line.JSON) return refuse(N_("hueglass: \"%1\" does not go with --convert"), "--json");
    if (!convertFiles)
      return refuse(N_("hueglass: --convert needs the palette file to read and the file to write"),
                    {});
    if (line.HaveSeverity)
      return refuse(N_("hueglass: \"%1\" does not go with --convert"), "--severity");
    line.Command = TCommand::cmConvert;
    return line;
  }
  // --palettes accepts --json, and --size reaches it as a value of notForDescribe.
  if (palettes) {
    if (!notForDescribe.empty())
      return refuse(N_("hueglass: \"%1\" does not go with --palettes"), notForDescribe);
    if (line.HaveSeverity)
      return refuse(N_("hueglass: \"%1\" does not go with --palettes"), "--severity");
    line.Command = TCommand::cmPalettes;
    return line;
  }
  // A bad or missing severity is reported before a stray argument or a missing color.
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
  // Only --pick or the window remain, and only --pick takes --json and --size.
  if (line.JSON && !pick)
    return refuse(N_("hueglass: --json goes with --describe, --palettes or --pick only"), {});
  if (haveSize && !pick) return refuse(N_("hueglass: --size goes with --pick only"), {});
  // This check comes after the --pick check, so a bad size without --pick is refused for lacking
  // --pick rather than for its value.
  if (badSize.data() != nullptr)
    return refuse(N_("hueglass: --size takes 1, 3, 5, 11 or 31, not \"%1\""), badSize);
  if (line.HaveSeverity) return refuse(N_("hueglass: --severity goes with --describe only"), {});
  line.Command = pick ? TCommand::cmPick : TCommand::cmWindow;
  return line;
}

// Any command other than version or help is answered as refused: the complaint, or an empty line
// when there is none, then the usage on standard error, with status 2.
int AnswerCommandLine(const TCommandLine& line) {
  UseTexts();
  if (line.Command == TCommand::cmVersion) {
    // A true result from WriteStandardOutput means the writing failed, which gives status 1.
    return WriteStandardOutput("Hueglass " HUEGLASS_VERSION "\n") ? 1 : 0;
  }
  if (line.Command == TCommand::cmHelp) {
    const std::string text = Tr(kSynopsis) + "\n" + Tr(kOptions);
    return WriteStandardOutput(text) ? 1 : 0;
  }
  const std::string complaint =
      line.Complaint != nullptr ? ArgText(Tr(line.Complaint), ShownArgument(line.Argument)) : "";
  const std::string text = complaint + "\n" + Tr(kSynopsis) + Tr(kSeeHelp) + "\n";
  WriteStandardError(text);
  return 2;
}

}  // namespace hueglass
