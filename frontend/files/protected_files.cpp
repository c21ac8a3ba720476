#include "frontend/files/protected_files.h"

#include <array>

#include "frontend/files/disk.h"
#include "frontend/files/printer.h"

namespace frontend {

namespace {

// What follows the project name in the name of each of its files.
constexpr std::array<std::string_view, 7> kProjectSuffixes = {"G.DTA",  "EA.DTA", "EC.DTA", "OE.DTA",
                                                              "OS.DTA", "SC.DTA", "OS.JNL"};

struct ProtectedEnding {
  std::string_view ending;
  std::string_view kind;
};

// Endings of protected names (a name that is only the ending counts too).
constexpr ProtectedEnding kProtectedEndings[] = {
    {"G.DTA", "a project's data file"},        {"EA.DTA", "a project's data file"},
    {"EC.DTA", "a project's data file"},       {"OE.DTA", "a project's data file"},
    {"OS.DTA", "a project's data file"},       {"SC.DTA", "a project's data file"},
    {".LCK", "a project's lock file"},         {".JNL", "a project's journal"},
    {".journal.jsonl", "a project's journal"},
};

bool ends_with_ignoring_case(std::string_view name, std::string_view ending) {
  return name.size() >= ending.size() &&
         same_name_ignoring_case(name.substr(name.size() - ending.size()), ending);
}

}  // namespace

std::optional<std::string_view> protected_file_kind(std::string_view file_name) {
  if (same_name_ignoring_case(file_name, kConfigFileName)) return "the display configuration file";
  if (same_name_ignoring_case(file_name, kPrinterFileName)) return "the printer file";
  for (const ProtectedEnding& protected_name : kProtectedEndings) {
    if (ends_with_ignoring_case(file_name, protected_name.ending)) return protected_name.kind;
  }
  return std::nullopt;
}

bool is_project_file(std::string_view file_name, std::string_view project) {
  if (file_name.size() <= project.size() ||
      !same_name_ignoring_case(file_name.substr(0, project.size()), project)) {
    return false;
  }
  for (std::string_view suffix : kProjectSuffixes) {
    if (same_name_ignoring_case(file_name.substr(project.size()), suffix)) return true;
  }
  return false;
}

}  // namespace frontend
