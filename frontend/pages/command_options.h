#pragma once
// The arguments of a subcommand read the GNU way: options and operands in any order,
// "-o VALUE" or "-oVALUE", "--output VALUE" or "--output=VALUE", and "--" before operands
// that begin with a dash. A lone "-" is an operand.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace frontend {

struct OptionSpec {
  char short_name;             ///< 0: none
  std::string_view long_name;  ///< the name options are reported under
  bool takes_value;
};

struct CommandArgs {
  /// The options given, in order: long name and value ("" for a flag).
  std::vector<std::pair<std::string, std::string>> options;
  std::vector<std::string> operands;

  bool has(std::string_view name) const;
  /// The value of the last `name` option; "" when it was not given.
  std::string value(std::string_view name) const;
};

/// An argument list that breaks the rules; the message says which argument and why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Throws UsageError for an unknown option, a missing value, or a value given to a flag.
CommandArgs parse_command_args(const std::vector<std::string>& args, std::span<const OptionSpec> specs);

}  // namespace frontend
