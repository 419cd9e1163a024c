// A screen's ICC profile and the conversion of the screen's own numbers to sRGB through it
// (Little CMS, relative colorimetric). A profile that is sRGB to within a step keeps the
// numbers exactly as they are.
#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "color/ColorSpaces.h"

namespace hueglass {

// A profile that cannot be used: the bytes are no ICC profile, or not one of an RGB screen.
class TProfileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TScreenProfile {
 public:
  // Throws TProfileError.
  explicit TScreenProfile(std::span<const unsigned char> bytes);
  ~TScreenProfile();
  TScreenProfile(const TScreenProfile&) = delete;
  TScreenProfile& operator=(const TScreenProfile&) = delete;

  // The profile's description in UTF-8 ("Adobe RGB (1998)"); empty when it has none.
  const std::string& Description() const { return FDescription; }
  // Every sample of the screen's numbers lands within one step of itself in sRGB.
  bool IsSRGB() const { return FSRGB; }
  // The sRGB color of what the screen shows for `screen`; `screen` itself where IsSRGB.
  TRGB8 ToSRGB(const TRGB8& screen) const;
  // Through Little CMS always, sRGB or not.
  TRGB8 Transform(const TRGB8& screen) const;

 private:
  struct TTransform;
  std::unique_ptr<TTransform> FTransform;
  std::string FDescription;
  bool FSRGB = false;
};

// The profile bytes of a built-in sRGB profile (tests, and a stand-in where none is set).
std::vector<unsigned char> SRGBProfileBytes();

// What one reading of the screen turned out as.
enum class TProfileState {
  psNone,        // no profile: the numbers are taken as sRGB
  psSRGB,        // an sRGB profile: the numbers are sRGB
  psConverted,   // converted with the profile
  psUnreadable,  // a profile that cannot be used: the numbers are taken as sRGB
};

struct TScreenConversion {
  TRGB8 Color;  // sRGB
  TProfileState State = TProfileState::psNone;
  const TScreenProfile* Profile = nullptr;  // psSRGB and psConverted
  std::string Problem;                      // psUnreadable: why
  bool FirstProblem = false;                // psUnreadable, and the first time for these bytes
};

// Converts screen numbers with whichever profile the screen has now. Each profile is read
// and its transform made once, at the first reading that meets it, and kept while the
// program runs (a few monitors, a few changes: the list is short and bounded).
class TScreenColorConverter {
 public:
  static constexpr std::size_t MaxProfiles = 8;

  TScreenConversion Convert(const TRGB8& screen, std::span<const unsigned char> profile);
  // How many profiles were read so far (a transform made for each readable one).
  int ProfilesRead() const { return FProfilesRead; }

 private:
  struct TEntry {
    std::vector<unsigned char> Bytes;
    std::unique_ptr<TScreenProfile> Profile;  // nullptr: unreadable
    std::string Problem;
  };
  std::vector<TEntry> FEntries;  // the one used last first
  int FProfilesRead = 0;

  TEntry& EntryFor(std::span<const unsigned char> bytes);
};

}  // namespace hueglass
