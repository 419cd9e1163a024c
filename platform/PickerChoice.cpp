#include "platform/PickerChoice.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "color/ShownArgument.h"
#include "platform/Translation.h"

namespace hueglass {
namespace {

std::optional<TPicker> PickerNamed(std::string_view name) {
  if (name == "portal") return TPicker::pkPortal;
  if (name == "screen") return TPicker::pkScreen;
  return std::nullopt;
}

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

QString TPickerChoice::ErrorText() const {
  return Tr("hueglass: %1 must be \"portal\" or \"screen\", not \"%2\"")
      .arg(QString::fromUtf8(BadSource), QString::fromUtf8(ShownArgument(BadValue)));
}

bool WaylandSession(const TGetEnv& getEnv) {
  const char* type = getEnv("XDG_SESSION_TYPE");
  return (type != nullptr && std::strcmp(type, "wayland") == 0) || Set(getEnv("WAYLAND_DISPLAY"));
}

TPickerChoice ChoosePicker(int argc, const char* const* argv, const TGetEnv& getEnv) {
  TPickerChoice choice;
  const std::string prefix = std::string(PickerOption) + "=";
  // The last one given counts, as with most programs' options.
  std::optional<std::string_view> given;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == PickerOption)
      given = std::string_view();  // a value is required: "--picker=..."
    else if (arg.starts_with(prefix))
      given = arg.substr(prefix.size());
  }
  if (given) {
    if (const auto picker = PickerNamed(*given)) {
      choice.Picker = *picker;
    } else {
      choice.BadSource = PickerOption;
      choice.BadValue = std::string(*given);
    }
    return choice;
  }
  const char* variable = getEnv(PickerVariable);
  if (Set(variable)) {
    if (const auto picker = PickerNamed(variable)) {
      choice.Picker = *picker;
    } else {
      choice.BadSource = PickerVariable;
      choice.BadValue = variable;
    }
    return choice;
  }
  choice.Picker = WaylandSession(getEnv) ? TPicker::pkPortal : TPicker::pkScreen;
  return choice;
}

}  // namespace hueglass
