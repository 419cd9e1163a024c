// The load problems: each problem (file and reason) shown once, and only when no load is
// under way.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "color/PaletteFileError.h"
#include "library/LoadProblems.h"

namespace hueglass {
namespace {

// Builds a problem whose message, when no text is given, is the path, ": " and the code's message;
// passing text gives the same file and code in other words.
TLoadError Problem(const std::string& path, std::error_code code, const std::string& text = "") {
  return TLoadError{path, text.empty() ? path + ": " + code.message() : text, code};
}

// Two codes from different categories, so one file can fail for either reason and the rows can
// check that each counts as its own problem.
const std::error_code kDenied(EACCES, std::generic_category());
const std::error_code kNotAPalette = make_error_code(TPaletteErrc::peNotAPalette);

// Takes what is waiting, as the dialog does, and keeps only the messages, in the order TakeWaiting
// returns them.
std::vector<std::string> Shown(TLoadProblems& problems) {
  std::vector<std::string> shown;
  for (const TLoadError& e : problems.TakeWaiting()) shown.push_back(e.Message);
  return shown;
}

// Each row is a sequence of steps: opBegin starts a load, opComplete passes the whole list a
// finished load found, and opAdd passes problems met one at a time.
TEST(LoadProblems, EachProblemIsShownOnceWhenTheLoadIsComplete) {
  enum TOp { opBegin, opComplete, opAdd };
  struct Step {
    TOp op;
    std::vector<TLoadError> problems;
    bool due;                        // DialogDue() after the step
    std::vector<std::string> shown;  // what the dialog then takes, when due
  };
  const TLoadError a = Problem("/p/a.gpl", kDenied);
  const TLoadError b = Problem("/p/b.gpl", kNotAPalette);
  const struct {
    const char* name;
    std::vector<Step> steps;
  } rows[] = {
      {"the first load shows its problems once complete",
       {{opBegin, {}, false, {}},
        {opComplete, {a, b}, true, {a.Message, b.Message}},
        {opBegin, {}, false, {}},
        {opComplete, {a, b}, false, {}}}},
      {"the same file and reason in other words is the same problem",
       {{opComplete, {a}, true, {a.Message}},
        {opComplete, {Problem("/p/a.gpl", kDenied, "Zugriff verweigert")}, false, {}}}},
      {"the same file for another reason is news",
       {{opComplete, {a}, true, {a.Message}},
        {opComplete,
         {Problem("/p/a.gpl", kNotAPalette)},
         true,
         {"/p/a.gpl: " + kNotAPalette.message()}}}},
      {"a problem gone from a load is news when it comes back",
       {{opComplete, {a}, true, {a.Message}},
        {opComplete, {}, false, {}},
        {opComplete, {a}, true, {a.Message}}}},
      {"a problem met while loading waits for the load, and is shown once",
       {{opBegin, {}, false, {}},
        {opAdd, {a}, false, {}},
        {opComplete, {a, b}, true, {a.Message, b.Message}},
        {opAdd, {a}, false, {}}}},
      {"a problem met outside a load is due at once, once",
       {{opComplete, {}, false, {}},
        {opAdd, {a}, true, {a.Message}},
        {opAdd, {a}, false, {}},
        {opComplete, {}, false, {}},
        {opAdd, {a}, false, {}}}},
      {"problems without a code are told apart by the core's text",
       {{opAdd, {Problem("/p/c.gpl", {}, "std::bad_alloc")}, true, {"std::bad_alloc"}},
        {opAdd,
         {Problem("/p/c.gpl", {}, "std::bad_alloc"), Problem("/p/c.gpl", {}, "other")},
         true,
         {"other"}}}},
  };
  // Each row starts from a fresh TLoadProblems, so nothing shown in one row hides a problem in the
  // next.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TLoadProblems problems;
    int n = 0;
    for (const Step& step : row.steps) {
      // Numbers the step in any failure message, since steps in a row often repeat the same op.
      SCOPED_TRACE(++n);
      if (step.op == opBegin) problems.LoadBegun();
      if (step.op == opComplete) problems.LoadComplete(step.problems);
      if (step.op == opAdd) problems.Add(step.problems);
      EXPECT_EQ(problems.DialogDue(), step.due);
      // Problems are taken only when due, as the dialog would take them; later steps then check
      // that what was taken is not shown again.
      if (step.due) {
        EXPECT_EQ(Shown(problems), step.shown);
      }
    }
  }
}

}  // namespace
}  // namespace hueglass
