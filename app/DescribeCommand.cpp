#include "DescribeCommand.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "color/ColorParse.h"
#include "color/Text.h"
#include "library/ColorDescription.h"
#include "library/LibraryLoader.h"
#include "library/PaletteLibrary.h"
#include "platform/ExeDir.h"
#include "platform/ProgramFiles.h"
#include "platform/TextDomain.h"

namespace hueglass {

namespace {

constexpr std::string_view kDescribe = "--describe";
constexpr std::string_view kJSON = "--json";

void Say(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

std::string Tr(const char* msgid) { return TranslateText(msgid); }

// The named colors CSS knows, which COLOR may name: the program's own palette of them, its
// colors read (the library reads only headers).
const TGIMPPalette* CSSNames(TPaletteLibrary& library, const TFileLocations& files) {
  const std::string path = files.PalettesDir() + "css-named-colors.gpl";
  for (int i = 0; i < library.List().Count(); ++i) {
    TGIMPPalette& palette = library.List().Palette(i);
    if (library.PalettePath(&palette) != path) continue;
    std::vector<TLoadError> problems;
    return library.ReadColors(palette, problems) ? &palette : nullptr;
  }
  return nullptr;
}

}  // namespace

bool WantsDescribe(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] == kDescribe || std::string_view(argv[i]).starts_with("--describe=")) return true;
  return false;
}

int RunDescribe(int argc, const char* const* argv) {
  InitExeDir();
  const TFileLocations files = ProgramFiles();
  UseEnvironmentLocale();
  BindTextDomain(ExeBaseName, files.LocaleDir());
  std::string_view colorText;
  bool haveColor = false, json = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == kJSON) {
      json = true;
    } else if (arg == kDescribe && i + 1 < argc) {
      colorText = argv[++i];
      haveColor = true;
    } else if (arg.starts_with("--describe=")) {
      colorText = arg.substr(kDescribe.size() + 1);
      haveColor = true;
    } else if (arg != kDescribe) {
      Say(ArgText(Tr("hueglass: --describe: unknown option %1"), argv[i]));
      return 2;
    }
  }
  if (!haveColor) {
    Say(Tr("hueglass: --describe needs a color: #RGB, #RRGGBB, rgb(r, g, b) or a CSS color name"));
    return 2;
  }

  TPaletteLibrary library(ExeDir, TranslateText);
  const TFavouritesPlace favourites = files.Favourites();
  library.Favourites().SetPath(favourites.Path, favourites.Seed);
  library.SetPaletteFolders(files.PaletteFolders());
  // The window's loader, run to the end at once: headers, then the index (from the cache
  // where the files are unchanged). A palette that cannot be read is left out, as there.
  TLibraryLoader loader(library, files.IndexCachePath());
  loader.Load();
  loader.Finish(false);

  const TGIMPPalette* css = CSSNames(library, files);
  const TColorParse parsed = ParseColorText(colorText, [css](std::string_view name, TRGB8& c) {
    if (css == nullptr) return false;
    for (int i = 0; i < css->Count(); ++i)
      if (SameTextAscii(css->Item(i).Name.View(), name)) {
        c = EntryRGB(css->Item(i));
        return true;
      }
    return false;
  });
  if (!parsed.Ok) {
    Say(ArgText(Tr("hueglass: --describe: \"%1\" is not understood; give #RGB, #RRGGBB, "
                   "rgb(r, g, b) or a CSS color name"),
                parsed.Bad));
    return 2;
  }

  loader.SetWantIndex(true);
  loader.Finish(true);
  const TLibraryIndex empty;
  const TLibraryIndex& index = loader.Index() ? *loader.Index() : empty;
  const TPaletteNamer namer = [&library](const TGIMPPalette* palette) {
    const int i = library.List().IndexOfPalette(palette);
    return i < 0 ? std::string() : library.List().Text(i);
  };
  const TColorDescription d = DescribeColor(parsed.Color, index, namer);
  const std::string out = json ? DescriptionJSON(d) : DescriptionText(d, TranslateText);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace hueglass
