// Names whose direction controls must not reach the text around them.
#include <gtest/gtest.h>

#include <string>

#include "color/DirectionIsolation.h"
#include "support/ColorSupport.h"

namespace hueglass {
namespace {

// Each macro is the UTF-8 byte sequence of the Unicode direction control its name abbreviates.
// Spelled out here, they stay visible in the source.
#define RLO "\xE2\x80\xAE"
#define PDF "\xE2\x80\xAC"
#define RLI "\xE2\x81\xA7"
#define FSI "\xE2\x81\xA8"
#define PDI "\xE2\x81\xA9"
#define RLM "\xE2\x80\x8F"
#define ALM "\xD8\x9C"

// Text with no control comes back as it is. Any other text is wrapped in FSI ... PDI. Inside, a
// PDI with no open isolate is dropped, and each isolate left open gets its own PDI before the
// outer one, so the name cannot reorder what follows it.
TEST(DirectionIsolation, ControlsAreKeptInsideTheName) {
  const struct {
    const char* name;
    std::string text;
    std::string want;
  } rows[] = {
      {"plain text stays as it is", "Deep sea", "Deep sea"},
      {"letters of other scripts are no controls", "Café \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
       "Café \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
      {"an override is isolated", "[31mEvil" RLO "LTR", FSI "[31mEvil" RLO "LTR" PDI},
      {"an override ended in the name too", RLO "x" PDF, FSI RLO "x" PDF PDI},
      {"a mark", "a" RLM, FSI "a" RLM PDI},
      {"the Arabic letter mark", ALM "a", FSI ALM "a" PDI},
      {"an isolate end without a start is dropped", "a" PDI RLO "b", FSI "a" RLO "b" PDI},
      {"an isolate left open is closed", RLI "a", FSI RLI "a" PDI PDI},
      {"an isolate closed in the name is kept", RLI "a" PDI "b", FSI RLI "a" PDI "b" PDI},
      {"a cut sequence is no control", "a\xE2\x80", "a\xE2\x80"},
  };
  // The row's description is what a failure reports.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Escaped makes the invisible controls readable when the two texts differ.
    EXPECT_EQ(test::Escaped(IsolateDirection(row.text)), test::Escaped(row.want));
    // By this table, HoldsDirectionControl is true exactly when IsolateDirection changes the text.
    // The cut UTF-8 sequence is neither changed nor counted.
    EXPECT_EQ(HoldsDirectionControl(row.text), row.text != row.want);
  }
}

}  // namespace
}  // namespace hueglass
