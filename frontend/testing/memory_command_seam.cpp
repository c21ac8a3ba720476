/*
 * Answers the interpreter's requests from maps and sets that a test fills beforehand. Directory
 * paths are brought to one absolute spelling before they become keys, and file and program names
 * are matched exactly first, then ignoring case. The current directory links the calls: changing
 * it alters where plain file names are looked up and what is recorded for a program start.
 */
#include "frontend/testing/memory_command_seam.h"

#include <filesystem>

#include "frontend/console/errors.h"
#include "frontend/files/disk.h"

namespace frontend {

namespace {

/// The entry of `entries` named `name`: the exact name first, else one differing in case.
template <typename Map>
auto find_ignoring_case(Map& entries, const std::string& name) {
  auto it = entries.find(name);
  if (it != entries.end()) return it;
  for (it = entries.begin(); it != entries.end(); ++it) {
    if (same_name_ignoring_case(it->first, name)) return it;
  }
  return it;
}

}  // namespace

MemoryCommandSeam::MemoryCommandSeam() {
  add_directory(kHome);
}

// Gives one spelling per directory, so that lookups by exact key work: with /home/desk as current
// directory, "../a/" becomes /home/a. A lone "/" keeps its slash.
std::string MemoryCommandSeam::normal(const std::string& path) const {
  std::filesystem::path p(path);
  if (p.is_relative()) p = std::filesystem::path(current_) / p;
  std::string text = p.lexically_normal().generic_string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

void MemoryCommandSeam::load_interpreter() {
  ++loads_;
  if (load_error_ != 0) raise_error(load_error_);
}

std::optional<std::string> MemoryCommandSeam::read_text_file(const std::string& name) {
  const std::filesystem::path path(name);
  // A name with a slash is looked for in that directory alone; a plain name falls back from the
  // current directory to the data files.
  if (name.find('/') != std::string::npos) {
    auto dir = files_.find(normal(path.parent_path().generic_string()));
    if (dir == files_.end()) return std::nullopt;
    auto it = find_ignoring_case(dir->second, path.filename().generic_string());
    if (it == dir->second.end()) return std::nullopt;
    return it->second;
  }
  if (auto dir = files_.find(current_); dir != files_.end()) {
    if (auto it = find_ignoring_case(dir->second, name); it != dir->second.end()) return it->second;
  }
  if (auto it = find_ignoring_case(data_files_, name); it != data_files_.end()) return it->second;
  return std::nullopt;
}

bool MemoryCommandSeam::change_directory(const std::string& path) {
  const std::string target = normal(path);
  for (const std::string& dir : directories_) {
    if (same_name_ignoring_case(dir, target)) {
      // Takes the stored spelling, since read_text_file finds the current directory by exact key.
      current_ = dir;
      return true;
    }
  }
  return false;
}

ProgramStart MemoryCommandSeam::start_program(const std::string& name,
                                              const std::vector<std::string>& arguments) {
  for (const std::string& broken : broken_) {
    if (same_name_ignoring_case(broken, name)) return ProgramStart::kNotStartable;
  }
  auto it = find_ignoring_case(programs_, name);
  if (it == programs_.end()) return ProgramStart::kNotFound;
  // Recorded before the callback runs, so the entry holds the directory at the start even if the
  // callback changes it.
  starts_.push_back({it->first, arguments, current_});
  if (it->second) it->second();
  return ProgramStart::kRan;
}

void MemoryCommandSeam::put_file(const std::string& directory, const std::string& name, std::string text) {
  const std::string dir = normal(directory);
  add_directory(dir);
  files_[dir][name] = std::move(text);
}

void MemoryCommandSeam::add_program(const std::string& name, std::function<void()> run) {
  add_directory(kPrograms);
  programs_[name] = std::move(run);
}

}  // namespace frontend
