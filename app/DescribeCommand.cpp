#include "DescribeCommand.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "color/ColorParse.h"
#include "color/ShownArgument.h"
#include "color/Text.h"
#include "library/ChooserOrder.h"
#include "library/ColorDescription.h"
#include "library/LibraryLoader.h"
#include "library/PaletteLibrary.h"
#include "platform/ExeDir.h"
#include "platform/ProgramFiles.h"
#include "platform/StandardStreams.h"
#include "platform/TextDomain.h"

namespace hueglass {

namespace {

void Say(const std::string& line) { WriteStandardError(line + "\n"); }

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

int RunDescribe(std::string_view colorText, bool json, double severity) {
  InitExeDir();
  const TFileLocations files = ProgramFiles();
  UseEnvironmentLocale();
  // The user's decimal sign, for the numbers of the text for a person; BindTextDomain sets
  // LC_NUMERIC to "C" for everything else.
  const std::string decimalPoint = std::localeconv()->decimal_point;
  BindTextDomain(ExeBaseName, files.LocaleDir());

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
    Say(ArgText(Tr("hueglass: --describe: \"%1\" is not understood; give #RRGGBB, a CSS color "
                   "function (rgb(), hsl(), hwb(), lab(), lch(), oklab(), oklch()) or a CSS "
                   "color name"),
                ShownArgument(parsed.Bad)));
    return 2;
  }

  loader.SetWantIndex(true);
  loader.Finish(true);
  const TLibraryIndex empty;
  const TLibraryIndex& index = loader.Index() ? *loader.Index() : empty;
  // A person reads the chooser's texts (Favourites translated, a folder added where two
  // palettes share a name); a script gets the names the files give, the same in every
  // language.
  const TPaletteNamer namer = [&library, json](const TGIMPPalette* palette) {
    const int i = library.List().IndexOfPalette(palette);
    if (i < 0) return std::string();
    if (!json) return library.List().Text(i);
    const bool isFavourites = palette == library.Favourites().Palette();
    const std::string path =
        isFavourites ? library.Favourites().Path() : library.PalettePath(palette);
    TChooserEntry entry;
    entry.Name = palette->Name;
    entry.FileName = path.substr(path.find_last_of("/\\") + 1);
    return ShownName(entry);
  };
  const TColorDescription d = DescribeColor(parsed.Color, index, namer, severity);
  const std::string out =
      json ? DescriptionJSON(d) : DescriptionText(d, TranslateText, decimalPoint);
  const std::error_code problem = WriteStandardOutput(out);
  if (!problem) return 0;
  // TRANSLATORS: %1 is the system's reason, such as "No space left on device".
  Say(ArgText(Tr("hueglass: --describe: cannot write the description: %1"), problem.message()));
  return 1;
}

}  // namespace hueglass
