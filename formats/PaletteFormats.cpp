#include "formats/PaletteFormats.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "color/NativeFile.h"
#include "color/PaletteFileError.h"
#include "color/PaletteFileRead.h"
#include "color/PaletteLimits.h"
#include "color/PaletteTag.h"
#include "color/Text.h"
#include "formats/AcoFormat.h"
#include "formats/AseFormat.h"
#include "formats/JascFormat.h"
#include "formats/KritaFormat.h"
#include "formats/PaintNetFormat.h"
#include "formats/ScribusFormat.h"
#include "formats/SocFormat.h"
#include "formats/SwatchBookerFormat.h"

namespace hueglass {

namespace {

bool IsGpl(std::string_view head) { return HasPaletteTag(head); }

TPaletteImport ReadGpl(std::string_view bytes) {
  if (!HasPaletteTag(bytes))
    throw TPaletteFileError(TPaletteErrc::peNotAPalette, "cannot read palette", "");
  TPaletteImport result;
  result.Format = TPaletteFormat::pfGpl;
  result.Palette.LoadFromText(bytes);
  return result;
}

// The readers, in the order they are tried after those a file's extension names. Those
// whose test is strictest come first: the GIMP tag, zip members, XML roots.
constexpr TPaletteReader kReaders[] = {
    {TPaletteFormat::pfGpl, "gpl", ".gpl", IsGpl, ReadGpl},
    {TPaletteFormat::pfKrita, "kpl", ".kpl", IsKrita, ReadKrita},
    {TPaletteFormat::pfSwatchBooker, "sbz", ".sbz", IsSwatchBooker, ReadSwatchBooker},
    {TPaletteFormat::pfSoc, "soc", ".soc", IsSoc, ReadSoc},
    {TPaletteFormat::pfScribus, "scribus", ".xml", IsScribus, ReadScribus},
    // The binary formats by their signature or the plausibility of their first entries; the
    // text ones last, Paint.NET's the loosest test.
    {TPaletteFormat::pfAse, "ase", ".ase", IsAse, ReadAse},
    {TPaletteFormat::pfAco, "aco", ".aco", IsAco, ReadAco},
    {TPaletteFormat::pfJasc, "jasc", ".pal", IsJasc, ReadJasc},
    {TPaletteFormat::pfPaintNet, "paintnet", ".txt", IsPaintNet, ReadPaintNet},
};

std::string_view FileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The extension with its dot ("" for none); "a.tar.gz" gives ".gz", ".gpl" itself ".gpl"
// (as the wildcard "*.gpl" takes it).
std::string_view ExtensionOf(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : fileName.substr(dot);
}

// Whether the space-separated list holds `ext`, letter case ignored.
bool ListHolds(std::string_view list, std::string_view ext) {
  if (ext.empty()) return false;
  while (!list.empty()) {
    const std::size_t space = list.find(' ');
    const std::string_view item = list.substr(0, space);
    if (SameTextAscii(item, ext)) return true;
    if (space == std::string_view::npos) break;
    list.remove_prefix(space + 1);
  }
  return false;
}

// The readers to try for a file of that name, those its extension names first.
std::vector<const TPaletteReader*> ReadersFor(std::string_view fileName) {
  const std::string_view ext = ExtensionOf(FileNameOf(fileName));
  std::vector<const TPaletteReader*> order;
  for (const TPaletteReader& r : kReaders)
    if (ListHolds(r.Extensions, ext)) order.push_back(&r);
  for (const TPaletteReader& r : kReaders)
    if (!ListHolds(r.Extensions, ext)) order.push_back(&r);
  return order;
}

[[noreturn]] void ThrowErrno(int err, const std::string& path) {
  throw TPaletteFileError(std::error_code(err, std::generic_category()), "cannot read palette",
                          path);
}

// What one step reads before it looks at the clock; a file no larger is read (and parsed)
// in one step whatever the budget, as the GIMP reader does: it takes well under a
// millisecond.
constexpr std::size_t kReadBlock = std::size_t{256} << 10;

}  // namespace

std::span<const TPaletteReader> PaletteReaders() { return kReaders; }

const TPaletteReader* ReaderOf(TPaletteFormat format) {
  for (const TPaletteReader& r : kReaders)
    if (r.Format == format) return &r;
  return nullptr;
}

const char* FormatName(TPaletteFormat format) {
  switch (format) {
    case TPaletteFormat::pfCss: return "css";
    case TPaletteFormat::pfTokens: return "json";
    default: break;
  }
  const TPaletteReader* r = ReaderOf(format);
  return r ? r->Name : "";
}

bool IsPaletteFileName(std::string_view fileName, std::string_view extensions) {
  const std::string_view ext = ExtensionOf(FileNameOf(fileName));
  if (!extensions.empty()) return ListHolds(extensions, ext);
  return std::any_of(std::begin(kReaders), std::end(kReaders),
                     [&](const TPaletteReader& r) { return ListHolds(r.Extensions, ext); });
}

std::string_view WithoutPaletteExtension(std::string_view fileName) {
  const std::size_t ext = ExtensionOf(fileName).size();
  return IsPaletteFileName(fileName) && ext < fileName.size()
             ? fileName.substr(0, fileName.size() - ext)
             : fileName;
}

const TPaletteReader* ReaderFor(std::string_view fileName, std::string_view head) {
  head = head.substr(0, std::min(head.size(), PaletteHeadBytes));
  for (const TPaletteReader* r : ReadersFor(fileName))
    if (r->Is(head)) return r;
  return nullptr;
}

// Each reader whose test takes the head is tried in turn: a text can name another format's
// root in a comment and still be none of it.
TPaletteImport ReadPaletteBytes(std::string_view bytes, const std::string& path) {
  const std::string_view head = bytes.substr(0, std::min(bytes.size(), PaletteHeadBytes));
  for (const TPaletteReader* r : ReadersFor(path)) {
    if (!r->Is(head)) continue;
    try {
      TPaletteImport result = r->Read(bytes);
      result.Format = r->Format;
      return result;
    } catch (const TPaletteFileError& e) {
      if (e.code() != TPaletteErrc::peNotAPalette)
        throw TPaletteFileError(e.code(), "cannot read palette", path);
    }
  }
  throw TPaletteFileError(TPaletteErrc::peNotAPalette, "cannot read palette", path);
}

bool ReadPaletteFile(const std::string& path, TPaletteImport& result, TFileStamp& stamp) {
  TPaletteImportRead read(path, false);
  while (!read.Step(std::chrono::steady_clock::duration::max())) {
  }
  if (!read.Found()) return false;
  result = std::move(read.Import());
  stamp = read.Stamp();
  return true;
}

TPaletteImportRead::TPaletteImportRead(std::string path, bool headersOnly)
    : FPath(std::move(path)), FHeadersOnly(headersOnly) {}

TPaletteImportRead::~TPaletteImportRead() {
  if (FFd >= 0) native::Close(FFd);
}

// Opens the file as TGIMPPalette::LoadFromFile does and reads its first bytes: a GIMP
// palette goes on in the GIMP reader's own steps, anything else is read whole here.
void TPaletteImportRead::ReadHead() {
  native::TEntryStatus st;
  const int statErr = native::StatusOf(FPath, st);
  if (statErr == ENOENT || statErr == ENOTDIR ||
      (statErr == 0 && st.Kind == native::TEntryKind::ekDirectory)) {
    FPhase = TPhase::ipDone;
    return;
  }
  if (statErr != 0) ThrowErrno(statErr, FPath);
  if (st.Kind != native::TEntryKind::ekRegular)
    throw TPaletteFileError(TPaletteErrc::peNotRegular, "cannot read palette", FPath);
  if (const int err = native::OpenToRead(FPath, FFd)) ThrowErrno(err, FPath);
  if (const int err = native::StatusOf(FFd, st)) ThrowErrno(err, FPath);
  if (st.Kind != native::TEntryKind::ekRegular)
    throw TPaletteFileError(TPaletteErrc::peNotRegular, "cannot read palette", FPath);
  if (st.Size > MaxPaletteFileSize)
    throw TPaletteFileError(TPaletteErrc::peTooLarge, "cannot read palette", FPath);
  FFound = true;
  FStamp = st.Stamp;
  FOneStep = st.Size <= static_cast<std::int64_t>(kReadBlock);
  FBytes.reserve(static_cast<std::size_t>(std::max<std::int64_t>(st.Size, 0)) + 1);
  // The first block: enough for every format's test.
  std::size_t got = 0;
  FBytes.resize(PaletteHeadBytes);
  if (const int err = native::Read(FFd, FBytes.data(), PaletteHeadBytes, got))
    ThrowErrno(err, FPath);
  FBytes.resize(got);
  if (HasPaletteTag(FBytes)) {
    native::Close(FFd);
    FFd = -1;
    FBytes = std::string();
    FImport.Format = TPaletteFormat::pfGpl;
    if (FHeadersOnly) {
      FGplHeader = std::make_unique<TPaletteHeaderRead>(FPath);
      FPhase = TPhase::ipGplHeader;
    } else {
      FGpl = std::make_unique<TPaletteFileRead>(FPath);
      FPhase = TPhase::ipGpl;
    }
    return;
  }
  if (got > 0) {
    FPhase = TPhase::ipRead;
    return;
  }
  Finish();
  FPhase = TPhase::ipDone;
}

bool TPaletteImportRead::ReadBlock() {
  const std::size_t size = FBytes.size();
  FBytes.resize(size + kReadBlock);
  std::size_t got = 0;
  const int err = native::Read(FFd, FBytes.data() + size, kReadBlock, got);
  FBytes.resize(size + got);
  if (err) ThrowErrno(err, FPath);
  if (static_cast<std::int64_t>(FBytes.size()) > MaxPaletteFileSize)
    throw TPaletteFileError(TPaletteErrc::peTooLarge, "cannot read palette", FPath);
  return got == 0;
}

void TPaletteImportRead::Finish() {
  if (FFd >= 0) native::Close(FFd);
  FFd = -1;
  const std::string bytes = std::move(FBytes);
  FBytes = std::string();
  FImport = ReadPaletteBytes(bytes, FPath);
}

bool TPaletteImportRead::Step(std::chrono::steady_clock::duration budget) {
  const auto start = std::chrono::steady_clock::now();
  // Opening and the first block are no step of their own: what follows starts at once.
  if (FPhase == TPhase::ipHead) ReadHead();
  const auto left = [&] { return budget - (std::chrono::steady_clock::now() - start); };
  switch (FPhase) {
    case TPhase::ipGpl:
      if (FGpl->Step(left())) {
        FFound = FGpl->Found();
        FImport.Palette = std::move(FGpl->Palette());
        FStamp = FGpl->Stamp();
        FGpl.reset();
        FPhase = TPhase::ipDone;
      }
      break;
    case TPhase::ipGplHeader:
      if (FGplHeader->Step(left())) {
        FFound = FGplHeader->Found();
        FImport.Palette.Name = FGplHeader->Header().Name;
        FStamp = FGplHeader->Header().Stamp;
        FGplHeader.reset();
        FPhase = TPhase::ipDone;
      }
      break;
    case TPhase::ipRead:
      do {
        if (ReadBlock()) {
          Finish();
          FPhase = TPhase::ipDone;
        }
      } while (FPhase == TPhase::ipRead && (FOneStep || left() > budget.zero()));
      break;
    case TPhase::ipHead:
    case TPhase::ipDone: break;
  }
  return FPhase == TPhase::ipDone;
}

}  // namespace hueglass
