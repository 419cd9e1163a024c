// Texts typed into the component and hex fields: finished, unfinished or invalid.
#include <gtest/gtest.h>

#include <string>

#include "color/TypedValues.h"

namespace hueglass {
namespace {

// One-letter aliases keep each row of the tables below on one line.
constexpr auto U = TTypingState::tsUnfinished;
constexpr auto F = TTypingState::tsFinished;
constexpr auto I = TTypingState::tsInvalid;

// Unfinished means the text could still become a number: empty, blanks, a sign or a hex prefix.
// Finished values are clamped into 0..255 with Limited set; "$1FF" is 511 and becomes 255, "-5"
// becomes 0, but "-0" is 0 without Limited. A trailing blank is invalid, and so is a number beyond
// int range, which is not clamped.
TEST(TypedValues, Components) {
  const struct {
    std::string text;
    TTypingState state;
    int value;
    bool limited;
  } rows[] = {
      {"", U, 0, false},      {"-", U, 0, false},           {"+", U, 0, false},
      {"$", U, 0, false},     {"x", U, 0, false},           {"X", U, 0, false},
      {"0x", U, 0, false},    {"0X", U, 0, false},          {"-0x", U, 0, false},
      {"  ", U, 0, false},    {" -$", U, 0, false},         {"0", F, 0, false},
      {"240", F, 240, false}, {"007", F, 7, false},         {" 5", F, 5, false},
      {"+5", F, 5, false},    {"$1F", F, 31, false},        {"x1f", F, 31, false},
      {"0x1F", F, 31, false}, {"255", F, 255, false},       {"256", F, 255, true},
      {"300", F, 255, true},  {"$1FF", F, 255, true},       {"-5", F, 0, true},
      {"-0", F, 0, false},    {"a", I, 0, false},           {"12a", I, 0, false},
      {"5 ", I, 0, false},    {"$G", I, 0, false},          {"--1", I, 0, false},
      {"0x0x", I, 0, false},  {"99999999999", I, 0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("'" + row.text + "'");
    const TTypedComponent typed = ParseTypedComponent(row.text);
    EXPECT_EQ(typed.State, row.state);
    // Value and Limited mean something only for finished text, so other states skip those checks.
    if (row.state != F) continue;
    EXPECT_EQ(typed.Value, row.value);
    EXPECT_EQ(typed.Limited, row.limited);
  }
}

// A leading '#' is optional. Six hex digits are finished, and so are three, each doubled: "#F80"
// is FF 88 00, that is 255, 136, 0, with Short set. One, two, four or five digits may still grow
// and are unfinished. Seven digits, a second '#', other prefixes and blanks are invalid.
TEST(TypedValues, HexColors) {
  const struct {
    std::string text;
    TTypingState state;
    TColor color;
    bool isShort = false;  // the three-digit form
  } rows[] = {
      {"", U, 0},
      {"#", U, 0},
      {"#f", U, 0},
      {"#ff", U, 0},
      {"#12ab", U, 0},
      {"12ab", U, 0},
      {"#ff800", U, 0},
      {"#FF8000", F, RGBColor(255, 128, 0), false},
      {"#ff8000", F, RGBColor(255, 128, 0)},
      {"ff8000", F, RGBColor(255, 128, 0)},
      {"#0a141E", F, RGBColor(10, 20, 30)},
      {"#fff", F, RGBColor(255, 255, 255), true},
      {"#F80", F, RGBColor(255, 136, 0), true},
      {"0a0", F, RGBColor(0, 170, 0), true},
      {"#12345G", I, 0},
      {"#ff80001", I, 0},
      {"##fff", I, 0},
      {"0xff8000", I, 0},
      {"$ff8000", I, 0},
      {" #fff", I, 0},
      {"#fff ", I, 0},
      {"-fff", I, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("'" + row.text + "'");
    const TTypedHex typed = ParseTypedHex(row.text);
    EXPECT_EQ(typed.State, row.state);
    if (row.state == F) {
      EXPECT_EQ(typed.Color, row.color);
      EXPECT_EQ(typed.Short, row.isShort);
    }
  }
}

}  // namespace
}  // namespace hueglass
