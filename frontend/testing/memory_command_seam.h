#pragma once
// An in-memory stand-in for the command interpreter's file reads, directory changes and
// program starts, for tests. Directories are absolute "/"-separated paths; each holds
// text files; the program directory holds programs, each a callback. It can be told to
// fail as if the interpreter could not be loaded.

#include <functional>
#include <map>
#include <set>

#include "frontend/interpreter/command_interpreter.h"

namespace frontend {

class MemoryCommandSeam : public CommandSeam {
 public:
  static constexpr const char* kHome = "/home/desk";
  static constexpr const char* kPrograms = "/opt/desk/libexec/keydraw";

  MemoryCommandSeam();

  void load_interpreter() override;
  std::optional<std::string> read_text_file(const std::string& name) override;
  bool change_directory(const std::string& path) override;
  std::string program_directory() override { return kPrograms; }
  std::string home_directory() override { return kHome; }
  ProgramStart start_program(const std::string& name, const std::vector<std::string>& arguments) override;

  // Set-up ------------------------------------------------------------------------------
  void add_directory(const std::string& path) { directories_.insert(normal(path)); }
  /// A file of a directory (created with it).
  void put_file(const std::string& directory, const std::string& name, std::string text);
  /// A file of the data directory beside the programs.
  void put_data_file(const std::string& name, std::string text) { data_files_[name] = std::move(text); }
  /// A program of the program directory (created with it); `run` is what it does.
  void add_program(const std::string& name, std::function<void()> run = {});
  /// A file of the program directory that is not a program.
  void add_broken_program(const std::string& name) {
    broken_.insert(name);
    add_directory(kPrograms);
  }
  /// Every command line fails with this error code, as if the interpreter could not be
  /// loaded (0: no fault).
  void fail_loads_with(int code) { load_error_ = code; }

  // What happened ---------------------------------------------------------------------
  const std::string& current_directory() const { return current_; }
  struct Start {
    std::string name;
    std::vector<std::string> arguments;
    std::string directory;
  };
  const std::vector<Start>& starts() const { return starts_; }
  long loads() const { return loads_; }

 private:
  std::string normal(const std::string& path) const;

  std::set<std::string> directories_;
  std::map<std::string, std::map<std::string, std::string>> files_;
  std::map<std::string, std::string> data_files_;
  std::map<std::string, std::function<void()>> programs_;
  std::set<std::string> broken_;
  std::string current_ = kHome;
  std::vector<Start> starts_;
  int load_error_ = 0;
  long loads_ = 0;
};

}  // namespace frontend
