/*
 * Tests TColorName. Its bytes, embedded NULs included, must survive construction, copy, move,
 * assignment from another name, from a string_view and from a part of itself, and streaming. It
 * must also compare equal with std::string, string_view, C strings and other names. The texts run
 * from 0 to 300 bytes.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "color/GIMPColor.h"

namespace hueglass {
namespace {

using namespace std::string_literals;

// Around the 11 bytes a name holds inside, and far past them.
const std::string kTexts[] = {
    "",
    "a",
    "Color 1234",
    "Color 12345",
    "Color 123456",
    "nul\0inside!"s,
    "nul\0inside!!"s,
    std::string(300, 'x'),
};

TEST(TColorName, HoldsEveryLengthThroughCopyMoveAndAssignment) {
  for (const std::string& text : kTexts) {
    SCOPED_TRACE(text.size());
    const TColorName name(text);
    EXPECT_EQ(name, text);
    EXPECT_EQ(name.size(), text.size());
    EXPECT_EQ(std::string(name.begin(), name.end()), text);

    TColorName copy = name;
    EXPECT_EQ(copy, text);
    TColorName moved = std::move(copy);
    EXPECT_EQ(moved, text);
    // A moved-from name must be empty, not merely valid.
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): moved-from is empty

    // assigned starts out holding a longer text, so each assignment replaces it with one of the
    // tested lengths, down to empty.
    TColorName assigned("something else entirely, long");
    assigned = name;
    EXPECT_EQ(assigned, text);
    assigned = std::string_view(text);
    EXPECT_EQ(assigned, text);
    std::ostringstream out;
    out << assigned;
    EXPECT_EQ(out.str(), text);
  }
}

TEST(TColorName, AssigningAPartOfItselfKeepsTheBytes) {
  for (const std::string& text : kTexts) {
    if (text.empty()) continue;
    SCOPED_TRACE(text.size());
    TColorName name(text);
    // Dropping the first byte shrinks the 12-byte texts to 11 and the 11-byte ones to 10, so the
    // right side comes from name itself while the size crosses the inside limit.
    name = name.substr(1);
    EXPECT_EQ(name, text.substr(1));
    name = name;  // self-assignment
    EXPECT_EQ(name, text.substr(1));
  }
}

TEST(TColorName, ConvertsAndComparesLikeAString) {
  const TColorName name("Light Sky Blue");
  const std::string s = name;
  const std::string_view v = name;
  EXPECT_EQ(s, "Light Sky Blue");
  EXPECT_EQ(v, "Light Sky Blue");
  EXPECT_TRUE(name == "Light Sky Blue");
  EXPECT_TRUE("Light Sky Blue" == name);
  EXPECT_TRUE(name == std::string("Light Sky Blue"));
  EXPECT_FALSE(name == "Light Sky");
  EXPECT_TRUE(name == TColorName("Light Sky Blue"));
  EXPECT_EQ(name.substr(6, 3), "Sky");
}

}  // namespace
}  // namespace hueglass
