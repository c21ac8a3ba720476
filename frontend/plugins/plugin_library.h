#pragma once
// The program's own plugins: shared objects installed beside its private files
// (LIBEXECDIR/mtmstat/NAME.so, found from the running program's directory, so a moved install
// tree keeps working) that carry the heavy libraries of a few commands (PDF pages, xlsx
// workbooks). A program loads one the first time such a command needs it; every other
// command starts without those libraries.
//
// A plugin exports one C function, its entry, that returns its table of functions (a struct
// derived from PluginStamp); a plugin of another build or table size is refused.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace frontend {

/// The base of every plugin's table: the build it comes from and the table's size.
struct PluginStamp {
  std::string_view build;
  size_t table_size;
};

/// The build both sides of a plugin are compiled in (the project's version).
inline constexpr std::string_view kPluginBuild = DESK_PLUGIN_BUILD;

/// A plugin that cannot be used: missing, without its entry, or of another build.
class PluginError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The file of plugin `name` beside the running program.
std::string plugin_path(std::string_view name);

/// The signature of every plugin's entry.
using PluginEntry = const PluginStamp* (*)();

/// Loads plugin `name` (kept loaded for the rest of the run) and returns the table its entry
/// `entry` gives, checked against `table_size`. Throws PluginError naming the file and the reason.
const PluginStamp& load_plugin(std::string_view name, const char* entry, size_t table_size);

/// load_plugin for a table type derived from PluginStamp.
template <class Table>
const Table& load_plugin_table(std::string_view name, const char* entry) {
  return static_cast<const Table&>(load_plugin(name, entry, sizeof(Table)));
}

}  // namespace frontend
