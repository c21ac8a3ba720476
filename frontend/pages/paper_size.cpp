#include "frontend/pages/paper_size.h"

#include <cctype>
#include <sstream>

#include "frontend/files/disk.h"

namespace frontend {

namespace {

// The name the papersize file holds: its first word outside comments ("" when none).
std::string name_in_file(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string word;
    if (words >> word) return word;
  }
  return "";
}

// Whether a name is an ISO 216 A or B size other than A4: a letter A or B and digits only.
bool is_other_iso_size(std::string_view name) {
  if (name.size() < 2) return false;
  const char series = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  if (series != 'a' && series != 'b') return false;
  for (char c : name.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

PaperSize paper_for_system_name(std::string_view name) {
  if (const std::optional<PaperSize> paper = paper_size_named(name)) return *paper;
  return is_other_iso_size(name) ? PaperSize::kA4 : PaperSize::kLetter;
}

}  // namespace

std::optional<PaperSize> paper_size_named(std::string_view name) {
  if (same_name_ignoring_case(name, "a4")) return PaperSize::kA4;
  if (same_name_ignoring_case(name, "letter")) return PaperSize::kLetter;
  return std::nullopt;
}

PaperSize system_paper_size(const SystemPaper& system) {
  if (system.variable && !system.variable->empty()) return paper_for_system_name(*system.variable);
  return paper_for_system_name(system.file_text ? name_in_file(*system.file_text) : "");
}

PaperSize chosen_paper_size(const ParsedArguments& args, const SystemPaper& system) {
  if (!args.has(kPaperOption.long_name)) return system_paper_size(system);
  const std::string name = args.value_or(kPaperOption.long_name, "");
  const std::optional<PaperSize> paper = paper_size_named(name);
  if (!paper) throw UsageError("unknown paper size '" + name + "' (a4 or letter)");
  return *paper;
}

}  // namespace frontend
