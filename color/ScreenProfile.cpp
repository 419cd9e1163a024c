/*
 * Builds a Little CMS floating-point transform from a screen's ICC profile to sRGB, reads the
 * profile's description, and runs sample colors through the transform to decide whether the
 * profile is sRGB within one step, in which case ToSRGB returns colors unchanged.
 * TScreenColorConverter keeps these profiles keyed by their exact bytes, in a list ordered most
 * recently used first and at most MaxProfiles long. Unreadable profiles are kept too, with their
 * error text, so each set of bytes is parsed once while it stays listed.
 */
#include "color/ScreenProfile.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hueglass {

namespace {

// Deleter so that each profile handle opened here is closed on every path, including the
// constructor's throws.
struct TCloseProfile {
  void operator()(void* p) const { cmsCloseProfile(p); }
};
using TProfileHandle = std::unique_ptr<void, TCloseProfile>;

// Encodes one code point as UTF-8, with values past U+10FFFF and lone surrogates becoming U+FFFD.
// Example: U+00E9 takes the two-byte branch and gives 0xC3 0xA9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Little CMS gives texts as wchar_t: UTF-16 on Windows, UTF-32 elsewhere.
std::string DescriptionOf(cmsHPROFILE profile) {
  // A first call with no buffer asks only for the size in bytes; 0 means there is no description
  // to read.
  const cmsUInt32Number bytes =
      cmsGetProfileInfo(profile, cmsInfoDescription, "en", "US", nullptr, 0);
  if (bytes == 0) return {};
  std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
  cmsGetProfileInfo(profile, cmsInfoDescription, "en", "US", text.data(),
                    static_cast<cmsUInt32Number>(text.size() * sizeof(wchar_t)));
  std::string out;
  // The loop stops at the first zero or at the vector's end, so the text is bounded either way.
  for (std::size_t i = 0; i < text.size() && text[i] != L'\0'; ++i) {
    std::uint32_t cp = static_cast<std::uint32_t>(text[i]);
    // With a 16-bit wchar_t, a high surrogate followed by a low one is joined into one code point:
    // 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. An unpaired surrogate
    // goes on alone, and AppendUtf8 writes U+FFFD for it.
    if constexpr (sizeof(wchar_t) == 2) {
      cp &= 0xFFFF;
      if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size()) {
        const std::uint32_t low = static_cast<std::uint32_t>(text[i + 1]) & 0xFFFF;
        if (low >= 0xDC00 && low < 0xE000) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          ++i;
        }
      }
    }
    if (cp < 0x20) cp = ' ';  // a description is one line
    AppendUtf8(out, cp);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The samples an sRGB profile must keep: the grays and each channel's ramp at every step,
// and a 9 x 9 x 9 lattice through the cube.
std::vector<TRGB8> SRGBSamples() {
  // 256 steps of four ramps give 1024 samples, and the lattice adds 729 more, 1753 in all. The
  // lattice steps by 32, so 8 * 32 = 256 is clamped to 255 to reach the cube's far corner.
  std::vector<TRGB8> samples;
  for (int i = 0; i < 256; ++i) {
    samples.push_back({i, i, i});
    samples.push_back({i, 0, 0});
    samples.push_back({0, i, 0});
    samples.push_back({0, 0, i});
  }
  for (int r = 0; r < 9; ++r)
    for (int g = 0; g < 9; ++g)
      for (int b = 0; b < 9; ++b)
        samples.push_back({std::min(255, r * 32), std::min(255, g * 32), std::min(255, b * 32)});
  return samples;
}

}  // namespace

// Owns the transform handle so that it is deleted with the profile; the header names only this
// struct, not Little CMS types.
struct TScreenProfile::TTransform {
  cmsHTRANSFORM Handle = nullptr;
  ~TTransform() {
    if (Handle != nullptr) cmsDeleteTransform(Handle);
  }
};

// Checks the bytes in order: not empty, parseable as a profile, RGB data, and a device class
// rather than a link or abstract profile. Each failure throws TProfileError with its reason. Both
// profile handles close when the constructor ends, since only the transform is kept.
TScreenProfile::TScreenProfile(std::span<const unsigned char> bytes) {
  if (bytes.empty()) throw TProfileError("the profile is empty");
  TProfileHandle screen(
      cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size())));
  if (!screen) throw TProfileError("not an ICC profile");
  if (cmsGetColorSpace(screen.get()) != cmsSigRgbData)
    throw TProfileError("not a profile of RGB numbers");
  if (cmsGetDeviceClass(screen.get()) == cmsSigLinkClass ||
      cmsGetDeviceClass(screen.get()) == cmsSigAbstractClass)
    throw TProfileError("not a device profile");
  TProfileHandle srgb(cmsCreate_sRGBProfile());
  if (!srgb) throw TProfileError("no sRGB profile");
  FTransform = std::make_unique<TTransform>();
  // Floating point all the way: an 8-bit transform interpolates in a table, a step off.
  FTransform->Handle = cmsCreateTransform(screen.get(), TYPE_RGB_DBL, srgb.get(), TYPE_RGB_DBL,
                                          INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
  if (FTransform->Handle == nullptr) throw TProfileError("no conversion from this profile to sRGB");
  FDescription = DescriptionOf(screen.get());
  // FSRGB is true only when all 1753 samples come back within one step on every channel.
  FSRGB = std::ranges::all_of(SRGBSamples(), [this](const TRGB8& c) {
    const TRGB8 d = Transform(c);
    return std::abs(d.R - c.R) <= 1 && std::abs(d.G - c.G) <= 1 && std::abs(d.B - c.B) <= 1;
  });
}

TScreenProfile::~TScreenProfile() = default;

// Scales 0..255 to 0..1, converts one pixel in doubles, and sets NaN or infinite channels to 0
// before RGB8FromSRGB turns them back into bytes.
TRGB8 TScreenProfile::Transform(const TRGB8& screen) const {
  const double in[3] = {screen.R / 255.0, screen.G / 255.0, screen.B / 255.0};
  double out[3] = {0, 0, 0};
  cmsDoTransform(FTransform->Handle, in, out, 1);
  for (double& v : out)
    if (!std::isfinite(v)) v = 0;
  return RGB8FromSRGB(out[0], out[1], out[2]);
}

TRGB8 TScreenProfile::ToSRGB(const TRGB8& screen) const {
  return FSRGB ? screen : Transform(screen);
}

// The first call with no buffer fills in the size and the second writes the bytes. Any failure
// gives an empty vector, and the resize keeps only what was written.
std::vector<unsigned char> SRGBProfileBytes() {
  TProfileHandle srgb(cmsCreate_sRGBProfile());
  cmsUInt32Number size = 0;
  if (!srgb || !cmsSaveProfileToMem(srgb.get(), nullptr, &size)) return {};
  std::vector<unsigned char> bytes(size);
  if (!cmsSaveProfileToMem(srgb.get(), bytes.data(), &size)) return {};
  bytes.resize(size);
  return bytes;
}

// Finds the entry holding these exact bytes and moves it to the front. A set not seen before is
// parsed once, keeping its error if it is unreadable, and is inserted at the front. The returned
// reference is valid only until the next call changes the list.
TScreenColorConverter::TEntry& TScreenColorConverter::EntryFor(
    std::span<const unsigned char> bytes) {
  const auto same = [&](const TEntry& e) { return std::ranges::equal(e.Bytes, bytes); };
  auto found = std::ranges::find_if(FEntries, same);
  if (found == FEntries.end()) {
    TEntry entry;
    entry.Bytes.assign(bytes.begin(), bytes.end());
    try {
      entry.Profile = std::make_unique<TScreenProfile>(bytes);
      // Counted only when parsing succeeds. An unreadable set is still listed, so it is not parsed
      // again while it stays.
      ++FProfilesRead;
    } catch (const TProfileError& e) {
      entry.Problem = e.what();
    }
    // The back holds the least recently used entry; dropping it keeps at most MaxProfiles entries.
    // An evicted set is parsed anew if it comes back.
    if (FEntries.size() >= MaxProfiles) FEntries.pop_back();
    FEntries.insert(FEntries.begin(), std::move(entry));
    found = FEntries.begin();
  } else if (found != FEntries.begin()) {
    // Moves the found entry to the front and shifts those before it back one: [A, B, C] with C
    // found becomes [C, A, B].
    std::rotate(FEntries.begin(), found, found + 1);
    found = FEntries.begin();
  }
  return *found;
}

TScreenConversion TScreenColorConverter::Convert(const TRGB8& screen,
                                                 std::span<const unsigned char> profile) {
  TScreenConversion result;
  result.Color = screen;
  if (profile.empty()) return result;
  // Taken before EntryFor adds the bytes, so FirstProblem is set only on the call that parsed
  // them. Bytes that return after eviction count as first once more.
  const bool known = std::ranges::any_of(
      FEntries, [&](const TEntry& e) { return std::ranges::equal(e.Bytes, profile); });
  const TEntry& entry = EntryFor(profile);
  if (!entry.Profile) {
    result.State = TProfileState::psUnreadable;
    result.Problem = entry.Problem;
    result.FirstProblem = !known;
    return result;
  }
  // Valid while the entry stays listed, until calls with other profiles push it off the list's
  // end.
  result.Profile = entry.Profile.get();
  result.State = entry.Profile->IsSRGB() ? TProfileState::psSRGB : TProfileState::psConverted;
  result.Color = entry.Profile->ToSRGB(screen);
  return result;
}

}  // namespace hueglass
