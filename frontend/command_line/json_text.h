#pragma once
// The pieces of the commands' JSON output: strings with their escapes, and numbers in the
// shortest form that reads back as the same double.

#include <string>
#include <string_view>

namespace frontend {

/// `text` as a JSON string, quotes included; control characters as \uXXXX.
std::string json_string(std::string_view text);

/// `value` as a JSON number (a finite double; anything else is written null).
std::string json_number(double value);

}  // namespace frontend
