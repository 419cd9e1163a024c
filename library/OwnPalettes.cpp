/*
 * Keeps the user's own palettes, the .gpl files of one folder, each loaded through a TFavourites
 * held in FItems, which stays sorted by shown name and then by path. Load, Create, Rename and
 * Follow re-sort after changing FItems. OwnPaletteFileName turns a palette name into a file name,
 * and FreePath numbers the name until that file is free both on disk and in FItems. Follow brings
 * FItems in line with what the folder now holds. SetFolder must come first: with no folder, Load
 * and Follow do nothing and Create throws.
 */
#include "library/OwnPalettes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "color/PathText.h"
#include "color/Text.h"
#include "library/ChooserOrder.h"

namespace hueglass {

namespace fs = std::filesystem;

namespace {

// Counted in bytes, so a UTF-8 name is cut back to whole characters at or before this byte.
constexpr std::size_t kMaxNameBytes = 120;  // far below every system's limit of 255
constexpr int kMaxSameName = 1000;
constexpr const char* kBlankName = "Palette";

bool IsPaletteFile(const std::string& name) {
  constexpr std::string_view ext = ".gpl";
  // Names no longer than ".gpl" or starting with a dot are skipped; the extension ignores case, so
  // "Sky.GPL" counts.
  return name.size() > ext.size() && name[0] != '.' &&
         CompareTextIgnoringCase(std::string_view(name).substr(name.size() - ext.size()), ext) == 0;
}

// CON, PRN, AUX, NUL, COM1-9, LPT1-9, alone or before a dot, in any letter case.
bool WindowsReserves(std::string_view name) {
  // Only the part before the first dot is tested, so "nul.x.gpl" is reserved too.
  const std::string_view stem = name.substr(0, name.find('.'));
  std::string upper;
  for (const char c : TrimView(stem))
    upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static constexpr std::array<std::string_view, 4> plain{"CON", "PRN", "AUX", "NUL"};
  if (std::find(plain.begin(), plain.end(), upper) != plain.end()) return true;
  // Exactly one digit 1-9 after COM or LPT, so "COM0" and "COM10" are not reserved.
  return upper.size() == 4 && (upper.rfind("COM", 0) == 0 || upper.rfind("LPT", 0) == 0) &&
         upper[3] >= '1' && upper[3] <= '9';
}

// The name shown for an own palette: its Name line, else its file name without ".gpl".
std::string ShownNameOf(TFavourites& f) {
  if (f.Palette() && !Trim(f.Palette()->Name).empty()) return f.Palette()->Name;
  std::string file = TextOf(PathOf(f.Path()).filename());
  // Drops the last four characters, the ".gpl" every listed file ends with: "Blues.gpl" gives
  // "Blues".
  return file.size() > 4 ? file.substr(0, file.size() - 4) : file;
}

void RemoveQuietly(const std::string& path) {
  std::error_code ec;
  // Failures, a file already gone among them, are ignored.
  fs::remove(PathOf(path), ec);
}

}  // namespace

std::string OwnPaletteFileName(std::string_view name) {
  std::string out;
  for (const char ch : TrimView(name)) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // Bytes of 128 and above pass, so UTF-8 letters survive; each refused byte becomes one "_".
    const bool refused =
        c < 32 || c == 127 || std::string_view("/\\:*?\"<>|").find(ch) != std::string_view::npos;
    out += refused ? '_' : ch;
  }
  // A name made only of dots, or starting with them, would be the folder, its parent or
  // a hidden file.
  for (char& c : out) {
    // Only the leading run of dots changes: "..x" becomes "__x", while "a.b" stays.
    if (c != '.') break;
    c = '_';
  }
  if (out.size() > kMaxNameBytes) {
    std::size_t cut = kMaxNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
  if (out.empty()) out = kBlankName;
  // Tested after the blank fallback: "con" gives "_con.gpl".
  if (WindowsReserves(out)) out.insert(0, "_");
  return out + ".gpl";
}

int TOwnPalettes::IndexOf(const TGIMPPalette* palette) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i]->Palette() == palette) return static_cast<int>(i);
  return -1;
}

TFavourites* TOwnPalettes::Find(const TGIMPPalette* palette) {
  const int i = IndexOf(palette);
  return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)].get();
}

void TOwnPalettes::Sort() {
  // Equal shown names are ordered by path, so the order does not depend on the order of loading.
  std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) {
    const int c = CompareNatural(ShownNameOf(*a), ShownNameOf(*b));
    return c != 0 ? c < 0 : a->Path() < b->Path();
  });
}

std::unique_ptr<TGIMPPalette> TOwnPalettes::LoadOne(const std::string& path,
                                                    std::vector<TLoadError>& errors) {
  auto kept = std::make_unique<TFavourites>(path);
  std::string stem = TextOf(PathOf(path).stem());
  // The stem names a file that has no Name line.
  kept->SetEmptyName(stem);
  std::unique_ptr<TGIMPPalette> palette = kept->Load(errors);
  // Kept even when the load reported errors, so the file stays held and is listed.
  FItems.push_back(std::move(kept));
  return palette;
}

std::vector<std::unique_ptr<TGIMPPalette>> TOwnPalettes::Load(std::vector<TLoadError>& errors) {
  FItems.clear();
  std::vector<std::unique_ptr<TGIMPPalette>> palettes;
  if (FFolder.empty()) return palettes;
  std::vector<std::string> paths;
  std::error_code ec;
  // An error ends the listing; the files found so far are still loaded.
  for (fs::directory_iterator it(PathOf(FFolder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    const std::string name = TextOf(it->path().filename());
    // status follows links, so a link to a regular file counts.
    if (IsPaletteFile(name) && it->status(typeEc).type() == fs::file_type::regular)
      paths.push_back(FFolder + name);
  }
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths) palettes.push_back(LoadOne(path, errors));
  Sort();
  // The palettes in the order of the items.
  std::sort(palettes.begin(), palettes.end(),
            [this](const auto& a, const auto& b) { return IndexOf(a.get()) < IndexOf(b.get()); });
  return palettes;
}

std::string TOwnPalettes::FreePath(const std::string& name, std::string& given) const {
  const std::string base = Trim(name).empty() ? std::string(kBlankName) : Trim(name);
  for (int n = 1; n <= kMaxSameName; ++n) {
    // "Blues", "Blues 2", "Blues 3"...; the number goes into the name itself, so the shown name
    // and the file name agree.
    given = n == 1 ? base : base + " " + std::to_string(n);
    const std::string path = FFolder + OwnPaletteFileName(given);
    std::error_code ec;
    const bool taken =
        fs::symlink_status(PathOf(path), ec).type() != fs::file_type::not_found ||
        std::any_of(FItems.begin(), FItems.end(), [&](const auto& f) { return f->Path() == path; });
    if (!taken) return path;
  }
  throw std::runtime_error(FFolder + ": no free file name for the palette " + base);
}

TSaveResult TOwnPalettes::Create(const std::string& name, const TGIMPPalette* from,
                                 std::unique_ptr<TGIMPPalette>& palette) {
  if (FFolder.empty()) throw std::logic_error("no folder for palettes of one's own");
  std::string given;
  const std::string path = FreePath(name, given);
  auto kept = std::make_unique<TFavourites>(path);
  kept->SetEmptyName(given);
  // The path is free, so there is nothing to load and no errors worth keeping.
  std::vector<TLoadError> nothing;  // nothing is there yet
  palette = kept->Load(nothing);
  palette->Name = given;
  if (from) {
    for (const TGIMPColor& e : from->Entries()) palette->AppendEntry(e);
    palette->Columns = from->Columns;
  }
  // Marked so that Save writes the new file.
  palette->Modified = true;
  // Taken before the move; the object lives on inside FItems.
  TFavourites& made = *kept;
  FItems.push_back(std::move(kept));
  Sort();
  return made.Save();
}

TSaveResult TOwnPalettes::Rename(TFavourites& palette, const std::string& name) {
  const std::string old = palette.Path();
  const std::string wanted = Trim(name).empty() ? std::string(kBlankName) : Trim(name);
  std::string given = wanted;
  std::string path = FFolder + OwnPaletteFileName(wanted);
  // A name that maps to the file the palette already has is kept without numbering; otherwise
  // FreePath may turn "Blues" into "Blues 2", which becomes the name.
  if (path != old) path = FreePath(wanted, given);
  palette.Palette()->Name = given;
  palette.Palette()->Modified = true;
  palette.SetPath(path);
  TSaveResult result = palette.Save();
  if (path != old) {
    // The old file and its lock are removed only once the new file is saved.
    if (result.Kind == TSaveKind::skSaved) {
      RemoveQuietly(old);
      RemoveQuietly(old + ".lock");
    } else {
      // The old file keeps the palette, under its new name.
      palette.SetPath(old);
      palette.Palette()->Modified = true;
      palette.Save();
    }
  }
  Sort();
  return result;
}

bool TOwnPalettes::Delete(TFavourites& palette,
                          const std::function<bool(const std::string&)>& dispose) {
  const auto it = std::find_if(FItems.begin(), FItems.end(),
                               [&](const auto& f) { return f.get() == &palette; });
  if (it == FItems.end()) return false;
  const std::string path = palette.Path();
  std::error_code ec;
  const bool there = fs::symlink_status(PathOf(path), ec).type() != fs::file_type::not_found;
  // A file already gone needs no disposing; a refused disposal leaves the item in place.
  if (there && !dispose(path)) return false;
  RemoveQuietly(path + ".lock");
  FItems.erase(it);
  return true;
}

bool TOwnPalettes::Follow(std::vector<std::unique_ptr<TGIMPPalette>>& added,
                          std::vector<const TGIMPPalette*>& removed,
                          std::vector<TLoadError>& errors) {
  if (FFolder.empty()) return false;
  bool changed = false;
  for (auto it = FItems.begin(); it != FItems.end();) {
    TFavourites& f = **it;
    std::error_code ec;
    const bool gone = fs::symlink_status(PathOf(f.Path()), ec).type() == fs::file_type::not_found;
    // A vanished file with unsaved changes is kept, so that those changes can be saved again.
    if (gone && !f.Unsaved()) {
      removed.push_back(f.Palette());
      it = FItems.erase(it);
      continue;
    }
    if (!gone && f.Reload()) changed = true;
    ++it;
  }
  std::error_code ec;
  for (fs::directory_iterator it(PathOf(FFolder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    const std::string path = FFolder + TextOf(it->path().filename());
    if (!IsPaletteFile(TextOf(it->path().filename())) ||
        it->status(typeEc).type() != fs::file_type::regular)
      continue;
    // Paths are built as Load builds them, so files already held match and are skipped.
    if (std::any_of(FItems.begin(), FItems.end(), [&](const auto& f) { return f->Path() == path; }))
      continue;
    added.push_back(LoadOne(path, errors));
  }
  Sort();
  return changed || !added.empty() || !removed.empty();
}

}  // namespace hueglass
