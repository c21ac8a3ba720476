#pragma once
// Run-time errors: every failure the programs report carries a numeric error code and
// the location (a stable number naming the step that failed), shown by the error trap.

#include <array>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

namespace frontend {

namespace err {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kDivisionByZero = 11;
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kSystemFailure = 51;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kWriteProtected = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskMediaError = 72;
inline constexpr int kAccessDenied = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace err

/// The one exception type for run-time errors.
class RunError : public std::exception {
 public:
  RunError(int code, int location);
  int code() const { return code_; }
  int location() const { return location_; }
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  int code_;
  int location_;
  std::string text_;
};

/// A short reason for an error code, for the one-line messages of the command-line tools
/// ("no such file", "the file ends too early"); an unknown code gives "run-time error".
const char* error_reason(int code);

/// The one-line message of the command-line tools for a run-time error met at `where`
/// (a file name, perhaps with a record: "P1EA.DTA: record 3"): "WHERE: reason", the reason
/// in words. The code and location stay for the interactive error trap.
std::string error_message(std::string_view where, int code);

/// Names the step that runs next; an error raised from here on carries this number.
/// Modules call it at each step that can fail, with a number unique in the program.
void set_error_location(int location);

/// A module's error locations, each named once with its number: `LOCATIONS(X)` lists
/// `X(name, number)` for every step. Makes `enum class Enum` of the names and `list`, an
/// array of every enumerator, which the tests check for numbers used twice in a program.
#define DESK_LOCATION_ENUMERATOR(name, number) name = number,
#define DESK_LOCATION_NAME(name, number) name,
#define DESK_LOCATIONS(Enum, list, LOCATIONS)                    \
  enum class Enum : int { LOCATIONS(DESK_LOCATION_ENUMERATOR) }; \
  inline constexpr auto list = [] {                              \
    using enum Enum;                                             \
    return std::array{LOCATIONS(DESK_LOCATION_NAME)};            \
  }();

/// The number of a named location: each module names its steps in an enum of its own.
template <typename Location>
requires std::is_enum_v<Location>
constexpr int location_number(Location location) {
  return static_cast<int>(location);
}

template <typename Location>
requires std::is_enum_v<Location>
void set_error_location(Location location) {
  set_error_location(location_number(location));
}
int error_location();

/// Throws RunError with `code` and the current error location.
[[noreturn]] void raise_error(int code);

}  // namespace frontend
