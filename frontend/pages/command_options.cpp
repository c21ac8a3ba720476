#include "frontend/pages/command_options.h"

namespace frontend {

namespace {

const OptionSpec* find_long(std::span<const OptionSpec> specs, std::string_view name) {
  for (const OptionSpec& spec : specs) {
    if (spec.long_name == name) return &spec;
  }
  return nullptr;
}

const OptionSpec* find_short(std::span<const OptionSpec> specs, char name) {
  for (const OptionSpec& spec : specs) {
    if (spec.short_name != 0 && spec.short_name == name) return &spec;
  }
  return nullptr;
}

}  // namespace

bool CommandArgs::has(std::string_view name) const {
  for (const auto& option : options) {
    if (option.first == name) return true;
  }
  return false;
}

std::string CommandArgs::value(std::string_view name) const {
  std::string found;
  for (const auto& option : options) {
    if (option.first == name) found = option.second;
  }
  return found;
}

CommandArgs parse_command_args(const std::vector<std::string>& args, std::span<const OptionSpec> specs) {
  CommandArgs parsed;
  bool options_end = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_end || arg.size() < 2 || arg[0] != '-') {
      parsed.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    const bool is_long = arg[1] == '-';
    const size_t equals = is_long ? arg.find('=') : std::string::npos;
    const std::string name = is_long ? arg.substr(2, equals == std::string::npos ? equals : equals - 2) : "";
    const OptionSpec* spec = is_long ? find_long(specs, name) : find_short(specs, arg[1]);
    const std::string shown = is_long ? "--" + name : arg.substr(0, 2);
    if (spec == nullptr) throw UsageError("unknown option '" + shown + "'");
    std::string value;
    if (is_long && equals != std::string::npos) {
      if (!spec->takes_value) throw UsageError("option '" + shown + "' takes no value");
      value = arg.substr(equals + 1);
    } else if (!is_long && arg.size() > 2) {
      if (!spec->takes_value) throw UsageError("unknown option '" + arg + "'");
      value = arg.substr(2);
    } else if (spec->takes_value) {
      if (i + 1 == args.size()) throw UsageError("option '" + shown + "' needs a value");
      value = args[++i];
    }
    parsed.options.emplace_back(std::string(spec->long_name), value);
  }
  return parsed;
}

}  // namespace frontend
