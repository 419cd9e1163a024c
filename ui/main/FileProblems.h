// What went wrong with a file, in the user's language.
#pragma once

#include <QString>
#include <string>
#include <system_error>

namespace hueglass {

// The reason behind `code` (a system error or a palette file's own); `fallback` (the
// core's English message) where the code says nothing.
QString FileProblemText(const std::error_code& code, const std::string& fallback);

}  // namespace hueglass
