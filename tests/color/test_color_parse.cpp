// The color parser over every form it takes, the conversions back to sRGB that it relies
// on, and the notations the program prints read back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "color/ColorNotations.h"
#include "color/ColorParse.h"
#include "color/ColorSpaces.h"
#include "color/ShownArgument.h"

using namespace hueglass;

namespace {

// Name lookup passed to ParseColorText. For the two names it knows, it sets c and returns true;
// for anything else it returns false and leaves c untouched.
bool TestNames(std::string_view name, TRGB8& c) {
  if (name == "tomato") {
    c = {255, 99, 71};
    return true;
  }
  if (name == "fed") {  // a name that is also a hex form: the name wins
    c = {1, 2, 3};
    return true;
  }
  return false;
}

// One parse case: Color is compared only when Ok is true, and Bad only when Ok is false.
struct TParseRow {
  const char* Name;
  const char* Text;
  bool Ok;
  TRGB8 Color;
  const char* Bad;  // the part named as not understood
};

// The expected colors of the CSS functions are what two outside CSS libraries (culori and
// colorjs.io) give for the same text, clipped to 8 bits.
const TParseRow kParseRows[] = {
    // Hex, with and without "#".
    {"short hex", "#F63", true, {255, 102, 51}, ""},
    {"lower-case hex", "#ff6347", true, {255, 99, 71}, ""},
    {"spaces around", "  #FF6347 ", true, {255, 99, 71}, ""},
    {"short hex with alpha", "#F638", true, {255, 102, 51}, ""},
    {"hex with alpha", "#FF634780", true, {255, 99, 71}, ""},
    {"bare hex", "ff8000", true, {255, 128, 0}, ""},
    {"bare short hex", "F80", true, {255, 136, 0}, ""},
    {"a name before bare hex", "fed", true, {1, 2, 3}, ""},
    {"five digits", "#FF634", false, {}, "#FF634"},
    {"seven digits", "#FF63470", false, {}, "#FF63470"},
    {"not hex digits", "#GG6347", false, {}, "#GG6347"},
    {"bare hex takes no alpha", "ff800080", false, {}, "ff800080"},
    {"a lone #", "#", false, {}, "#"},
    // rgb() and rgba().
    {"rgb with commas", "rgb(255, 99, 71)", true, {255, 99, 71}, ""},
    {"rgb in capitals, odd spaces", "RGB( 0 ,0,  255 )", true, {0, 0, 255}, ""},
    {"rgb with spaces", "rgb(255 99 71)", true, {255, 99, 71}, ""},
    {"rgb percentages", "rgb(100% 50% 0%)", true, {255, 128, 0}, ""},
    {"rgb number and percentage", "rgb(255 50% 0)", true, {255, 128, 0}, ""},
    {"rgba with an alpha", "rgba(255, 99, 71, 0.5)", true, {255, 99, 71}, ""},
    {"rgba without an alpha", "rgba(1, 2, 3)", true, {1, 2, 3}, ""},
    {"rgb with a comma alpha", "rgb(1, 2, 3, 50%)", true, {1, 2, 3}, ""},
    {"slash alpha in percent", "rgb(255 99 71 / 50%)", true, {255, 99, 71}, ""},
    {"slash without spaces", "rgb(255 99 71/.5)", true, {255, 99, 71}, ""},
    {"alpha none", "rgb(1 2 3 / none)", true, {1, 2, 3}, ""},
    {"fraction rounded", "rgb(1.5, 0, 0)", true, {2, 0, 0}, ""},
    {"out of range clipped", "rgb(300, -1, 0)", true, {255, 0, 0}, ""},
    {"exponent", "rgb(1e2 0 0)", true, {100, 0, 0}, ""},
    {"plus sign", "rgb(+5 0 0)", true, {5, 0, 0}, ""},
    {"none as 0", "rgb(none 7 none)", true, {0, 7, 0}, ""},
    {"a letter", "rgb(1, x, 0)", false, {}, "x"},
    {"two components", "rgb(1, 2)", false, {}, ")"},
    {"no components", "rgb()", false, {}, ")"},
    {"no closing parenthesis", "rgb(1, 2, 3", false, {}, "rgb(1, 2, 3"},
    {"text after it", "rgb(1, 2, 3) x", false, {}, " x"},
    {"four without a slash", "rgb(1 2 3 4)", false, {}, "4"},
    {"commas then a space", "rgb(1, 2 3)", false, {}, "3"},
    {"spaces then a comma", "rgb(1 2, 3)", false, {}, ","},
    {"an empty component", "rgb(1,,2,3)", false, {}, ","},
    {"slash and nothing", "rgb(1 2 3 / )", false, {}, ")"},
    {"two alphas", "rgb(1 2 3 / 1 2)", false, {}, "2"},
    {"a slash in commas", "rgb(1, 2, 3 / 1)", false, {}, "/"},
    {"an angle in rgb", "rgb(1deg 0 0)", false, {}, "1deg"},
    {"a point without digits", "rgb(1. 0 0)", false, {}, "1."},
    {"infinity", "rgb(inf 0 0)", false, {}, "inf"},
    {"not a number", "rgb(nan 0 0)", false, {}, "nan"},
    {"too big for a double", "rgb(1e999 0 0)", false, {}, "1e999"},
    {"a hex number", "rgb(0x10 0 0)", false, {}, "0x10"},
    {"a space before the parenthesis", "rgb (1 2 3)", false, {}, "rgb (1 2 3)"},
    // hsl(), hsla() and hwb().
    {"hsl as printed", "hsl(9.13 100% 63.92%)", true, {255, 99, 71}, ""},
    {"hsl with commas", "hsl(120, 100%, 50%)", true, {0, 255, 0}, ""},
    {"hsla with an alpha", "hsla(240, 100%, 50%, 0.3)", true, {0, 0, 255}, ""},
    {"hue in deg", "hsl(120deg 100% 25%)", true, {0, 128, 0}, ""},
    {"hue in turn", "hsl(0.5turn 100% 50%)", true, {0, 255, 255}, ""},
    {"hue in rad", "hsl(3.14159265rad 100% 50%)", true, {0, 255, 255}, ""},
    {"hue in grad", "hsl(200GRAD 100% 50%)", true, {0, 255, 255}, ""},
    {"negative hue", "hsl(-120 100% 50%)", true, {0, 0, 255}, ""},
    {"hue past a turn", "hsl(480 100% 50%)", true, {0, 255, 0}, ""},
    {"hue none", "hsl(none 0% 100%)", true, {255, 255, 255}, ""},
    {"numbers for percentages", "hsl(120 100 50)", true, {0, 255, 0}, ""},
    {"a percentage for the hue", "hsl(120% 100% 50%)", false, {}, "120%"},
    {"an angle for saturation", "hsl(120 1deg 50%)", false, {}, "1deg"},
    {"an unknown unit", "hsl(120px 100% 50%)", false, {}, "120px"},
    {"hwb as printed", "hwb(9.13 27.84% 0%)", true, {255, 99, 71}, ""},
    {"hwb whiteness and blackness over 100%", "hwb(0 100% 100%)", true, {128, 128, 128}, ""},
    {"hwb over 100% by more", "hwb(200 30% 80%)", true, {70, 70, 70}, ""},
    // lab() and lch(), CIE D50.
    {"lab as printed", "lab(62.99 59.36 47.88)", true, {255, 99, 71}, ""},
    {"lab percentages", "lab(100% 0 0)", true, {255, 255, 255}, ""},
    {"lab out of gamut clipped", "lab(50 100% 0)", true, {255, 0, 126}, ""},
    {"lab far out of gamut", "lab(100 200 0)", true, {255, 0, 255}, ""},
    {"lab negative lightness", "lab(-10 0 0)", true, {0, 0, 0}, ""},
    {"lab lightness over 100", "lab(150 0 0)", true, {255, 255, 255}, ""},
    {"lch as printed", "lch(62.99 76.27 38.89)", true, {255, 99, 71}, ""},
    {"lch hue in deg", "lch(62.99 76.27 38.89deg)", true, {255, 99, 71}, ""},
    {"lch hue none", "lch(50 0 none)", true, {119, 119, 119}, ""},
    {"lch chroma percentage", "lch(40 150% 300)", true, {0, 0, 255}, ""},
    {"lch angle for lightness", "lch(1turn 0 0)", false, {}, "1turn"},
    // oklab() and oklch().
    {"oklab as printed", "oklab(0.6962 0.1652 0.1045)", true, {255, 99, 71}, ""},
    {"oklab percentages", "oklab(50% 100% 0)", true, {240, 0, 90}, ""},
    {"oklab lightness over 1", "oklab(2 0 0)", true, {255, 255, 255}, ""},
    {"oklch as printed", "oklch(0.6962 0.1955 32.32)", true, {255, 99, 71}, ""},
    {"oklch white", "oklch(1 0 none)", true, {255, 255, 255}, ""},
    {"oklch rounded by hand", "oklch(0.7 0.19 32)", true, {254, 103, 76}, ""},
    {"oklch percentages and deg", "oklch(70% 47.5% 32deg)", true, {254, 103, 76}, ""},
    {"oklch out of gamut", "oklch(0.6 0.3 250)", true, {0, 117, 255}, ""},
    {"oklch negative chroma as 0", "oklch(0.5 -0.1 0)", true, {99, 99, 99}, ""},
    {"oklch percentage hue", "oklch(0.7 0.19 32%)", false, {}, "32%"},
    {"oklab angle", "oklab(0.5 0.1deg 0)", false, {}, "0.1deg"},
    // Names and the rest.
    {"a name", "tomato", true, {255, 99, 71}, ""},
    {"a name with spaces around", " tomato\t", true, {255, 99, 71}, ""},
    {"an unknown name", "nocolor", false, {}, "nocolor"},
    {"color() in sRGB", "color(srgb 1 0 0)", true, {255, 0, 0}, ""},
    {"color() in Display P3", "color(display-p3 0.9175 0.2003 0.1386)", true, {255, 0, 0}, ""},
    {"color() P3 percentages, alpha",
     "COLOR(Display-P3 100% 100% 100% / 0.5)",
     true,
     {255, 255, 255},
     ""},
    {"color() P3 outside sRGB clipped", "color(display-p3 0 1 0)", true, {0, 255, 0}, ""},
    {"color() in an unknown space", "color(rec2020 1 0 0)", false, {}, "rec2020"},
    {"color() without a space", "color()", false, {}, ")"},
    {"color() missing a channel", "color(display-p3 1 0)", false, {}, ")"},
    {"an unknown function", "colour(1 0 0)", false, {}, "colour(1 0 0)"},
    {"nothing", "", false, {}, ""},
    {"spaces only", "   ", false, {}, "   "},
};

// As the rows show, Bad holds one of four things: the offending token, ")" where a part is missing
// before the closing parenthesis, the text left over after a complete color, or the whole input
// when no form applies.
TEST(ColorParse, EveryFormAndWhatWasNotUnderstood) {
  for (const TParseRow& r : kParseRows) {
    SCOPED_TRACE(std::string(r.Name) + ": " + r.Text);
    const TColorParse got = ParseColorText(r.Text, TestNames);
    EXPECT_EQ(got.Ok, r.Ok);
    if (r.Ok) {
      // Streams the three channels after a mismatch, so the failure shows the numbers.
      EXPECT_EQ(got.Color, r.Color) << got.Color.R << " " << got.Color.G << " " << got.Color.B;
    } else {
      EXPECT_EQ(got.Bad, r.Bad);
    }
  }
}

// With no lookup, "tomato" fails, while "fed" still parses, this time as short hex, since no name
// takes it first.
TEST(ColorParse, NoNameLookupGiven) {
  EXPECT_FALSE(ParseColorText("tomato", nullptr).Ok);
  EXPECT_TRUE(ParseColorText("fed", nullptr).Ok);  // as hex then
}

// Colors over the whole cube (a fixed stride through it) and every gray.
std::vector<TRGB8> SampleColors() {
  // The 256 grays come first; they cover the colors whose hue is undefined in the polar forms.
  std::vector<TRGB8> colors;
  for (int v = 0; v < 256; ++v) colors.push_back({v, v, v});
  for (unsigned k = 0; k < 5000; ++k) {
    // The product wraps modulo 2^32, and its low 24 bits give the channels. For k = 1 the product
    // is 0x9E3779B1, which leaves 0x3779B1, that is 55, 121, 177. The stride is fixed, so every
    // run tests the same colors.
    const unsigned packed = (k * 2654435761u) & 0xFFFFFFu;
    colors.push_back({int(packed >> 16), int(packed >> 8 & 0xFF), int(packed & 0xFF)});
  }
  return colors;
}

TEST(ColorSpaces, EachWayBackUndoesItsWayThere) {
  // Unrounded, each inverse lands within a rounding error of where it started, also
  // outside the unit cube: it inverts the very matrices of the way there.
  const TVec3 points[] = {{0.2, 0.5, 0.9}, {1, 0, 0}, {-0.1, 1.3, 0.4}, {0, 0, 0}};
  for (const TVec3& p : points) {
    SCOPED_TRACE(std::to_string(p.X) + " " + std::to_string(p.Y) + " " + std::to_string(p.Z));
    // Goes to D50 and back to D65 before returning to linear sRGB, so it checks both chromatic
    // adaptation matrices together.
    const TVec3 viaXYZ = XYZD65ToLinearSRGB(XYZD50ToD65(XYZD65ToD50(LinearSRGBToXYZD65(p))));
    // Lab is built on D50 XYZ, so this trip is compared against xyz50 rather than against p.
    const TVec3 viaLab = LabToXYZD50(XYZD50ToLab(XYZD65ToD50(LinearSRGBToXYZD65(p))));
    const TVec3 xyz50 = XYZD65ToD50(LinearSRGBToXYZD65(p));
    const TVec3 viaOK = OKLabToLinearSRGB(OKLabFromLinearSRGB(p));
    // Each pair holds the result of a round trip and the point it must return to, within 1e-12 on
    // each axis.
    for (const auto& [got, want] : {std::pair{viaXYZ, p}, {viaLab, xyz50}, {viaOK, p}}) {
      EXPECT_NEAR(got.X, want.X, 1e-12);
      EXPECT_NEAR(got.Y, want.Y, 1e-12);
      EXPECT_NEAR(got.Z, want.Z, 1e-12);
    }
  }
  // At 8 bits, every From(To(c)) must give c exactly, with no channel one step off after rounding.
  for (const TRGB8& c : SampleColors()) {
    SCOPED_TRACE(Notations(c).Hex);
    EXPECT_EQ(FromLab(ToLab(c)), c);
    EXPECT_EQ(FromLCH(ToLCH(c)), c);
    EXPECT_EQ(FromOKLab(ToOKLab(c)), c);
    EXPECT_EQ(FromOKLCH(ToOKLCH(c)), c);
    EXPECT_EQ(FromHSL(ToHSL(c)), c);
    EXPECT_EQ(FromHWB(ToHWB(c)), c);
  }
}

// At most `steps` apart in every channel.
bool Near(const TRGB8& a, const TRGB8& b, int steps) {
  // Used only for the printed OKLab and OKLCH texts, with a tolerance of one step.
  return std::abs(a.R - b.R) <= steps && std::abs(a.G - b.G) <= steps &&
         std::abs(a.B - b.B) <= steps;
}

TEST(ColorParse, EveryPrintedNotationReadsBack) {
  // Four decimals of OKLab's L, a, b and OKLCH's C are a little short for a channel near 0
  // (one step off for a quarter of a percent of all colors); five give every color back,
  // which the second half checks through the parser.
  for (const TRGB8& c : SampleColors()) {
    const TColorNotations n = Notations(c);
    SCOPED_TRACE(n.Hex);
    // These six printed forms must read back to exactly the same color.
    for (const std::string* text : {&n.Hex, &n.RGB, &n.HSL, &n.HWB, &n.Lab, &n.LCH}) {
      const TColorParse got = ParseColorText(*text, nullptr);
      EXPECT_TRUE(got.Ok && got.Color == c) << *text;
    }
    for (const std::string* text : {&n.OKLab, &n.OKLCH}) {
      const TColorParse got = ParseColorText(*text, nullptr);
      EXPECT_TRUE(got.Ok && Near(got.Color, c, 1)) << *text;
    }
    // Rebuilds both texts with five decimals for L, a, b and C, two for the hue, and "none" when
    // HueNone is set. These texts must give back the exact color.
    const TLab ok = ToOKLab(c);
    const TLCH polar = ToOKLCH(c);
    const std::string oklab = "oklab(" + ShortNumber(ok.L, 5) + " " + ShortNumber(ok.A, 5) + " " +
                              ShortNumber(ok.B, 5) + ")";
    const std::string oklch = "oklch(" + ShortNumber(polar.L, 5) + " " + ShortNumber(polar.C, 5) +
                              " " + (polar.HueNone ? "none" : ShortNumber(polar.H, 2)) + ")";
    // Only Color is checked here, not Ok.
    for (const std::string& text : {oklab, oklch})
      EXPECT_EQ(ParseColorText(text, nullptr).Color, c) << text;
  }
}

TEST(ShownArgument, OneShortLineWhateverTheArgumentHolds) {
  struct {
    const char* Name;
    std::string Text, Want;
  } rows[] = {
      {"plain", "--frob", "--frob"},
      {"newline and tab", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {"control and delete", std::string("x\x01\x1b[31my\x7f", 9), "x\\x01\\x1B[31my\\x7F"},
      {"quote and backslash", "say \"hi\" \\", "say \\\"hi\\\" \\\\"},
      {"not UTF-8", "caf\xE9", "caf\\xE9"},
      {"UTF-8 kept",
       "gr\xC3\xBCn \xCE\x94"
       "E",
       "gr\xC3\xBCn \xCE\x94"
       "E"},
      {"line separator and direction override",
       "a\xE2\x80\xA8"
       "b\xE2\x80\xAE"
       "c",
       "a\\u2028b\\u202Ec"},
      {"C1 control",
       "a\xC2\x85"
       "b",
       "a\\u0085b"},
      {"60 characters kept whole", std::string(60, 'x'), std::string(60, 'x')},
      {"61 cut to 60", std::string(61, 'x'), std::string(60, 'x') + "\xE2\x80\xA6"},
      {"characters, not bytes", std::string(30, 'a') + std::string(40, '\xC3'),
       std::string(30, 'a') +
           [] {
             // Each lone 0xC3 byte counts as one character and shows as \xC3. The 30 letters and
             // the first 30 such bytes make the 60 characters kept, and the other 10 bytes give
             // way to the ellipsis.
             std::string s;
             for (int i = 0; i < 30; ++i) s += "\\xC3";
             return s;
           }() +
           "\xE2\x80\xA6"},
      {"a long UTF-8 text",
       [] {
         // 100 two-byte characters count as 100: 60 are kept whole, 120 bytes in all, and then the
         // ellipsis follows.
         std::string s;
         for (int i = 0; i < 100; ++i) s += "\xC3\xBC";
         return s;
       }(),
       [] {
         std::string s;
         for (int i = 0; i < 60; ++i) s += "\xC3\xBC";
         return s + "\xE2\x80\xA6";
       }()},
      {"empty", "", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    EXPECT_EQ(ShownArgument(r.Text), r.Want);
  }
  // Ten thousand newlines each show as backslash and n, so the result stays on one line. The bound
  // allows two bytes for each of kShownArgumentChars characters, plus the three bytes of the
  // ellipsis.
  const std::string huge(10000, '\n');
  EXPECT_EQ(ShownArgument(huge).find('\n'), std::string::npos);
  EXPECT_LE(ShownArgument(huge).size(), 2 * kShownArgumentChars + 3);
}

// CutName counts characters as ShownArgument does but leaves bytes as they are. It keeps up to
// kShownNameChars characters and adds the ellipsis only when it cut something.
TEST(CutName, AtMostAFewHundredCharactersOfAName) {
  // Repeats piece n times, to build texts of multi-byte characters.
  const auto times = [](const std::string& piece, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += piece;
    return s;
  };
  constexpr std::size_t kMax = kShownNameChars;
  const std::string ellipsis = "\xE2\x80\xA6";
  // 16 << 20 is 16 MiB of input. In the last row, the unfinished E2 80 counts as two one-byte
  // characters, kMax + 1 in all, so the cut keeps E2 and drops 80.
  struct {
    const char* Name;
    std::string Text, Want;
  } rows[] = {
      {"short", "Tomato", "Tomato"},
      {"empty", "", ""},
      {"at the limit", std::string(kMax, 'x'), std::string(kMax, 'x')},
      {"one more", std::string(kMax + 1, 'x'), std::string(kMax, 'x') + ellipsis},
      {"megabytes", std::string(16 << 20, 'B'), std::string(kMax, 'B') + ellipsis},
      {"characters, not bytes", times("\xC3\xBC", kMax + 1), times("\xC3\xBC", kMax) + ellipsis},
      {"four-byte characters whole", times("\xF0\x9F\x8E\xA8", kMax),
       times("\xF0\x9F\x8E\xA8", kMax)},
      {"bytes that are no UTF-8 count one each, kept", std::string(kMax + 5, '\xFF'),
       std::string(kMax, '\xFF') + ellipsis},
      {"a character cut short at the end", std::string(kMax - 1, 'a') + "\xE2\x80",
       std::string(kMax - 1, 'a') + "\xE2" + ellipsis},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    EXPECT_EQ(CutName(r.Text), r.Want);
  }
}

}  // namespace
