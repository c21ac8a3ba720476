#include "frontend/platform/posix_command_files.h"

#include <filesystem>

#include "frontend/platform/output_file.h"
#include "frontend/platform/posix_disk.h"

namespace frontend {

namespace {

// An OutputFile, its failures as CommandFileError.
class PosixStagedOutput : public StagedOutput {
 public:
  PosixStagedOutput(const std::string& path, const std::vector<std::string>& inputs)
      : StagedOutput(path), output_(opened(path, inputs)) {}

  void write(std::string_view bytes) override {
    translated([&] { output_.write(bytes); });
  }
  std::string content_path() override { return output_.content_path().string(); }
  std::string scratch_folder() override {
    std::string folder;
    translated([&] { folder = output_.scratch_directory().string(); });
    return folder;
  }
  void commit() override {
    translated([&] { output_.commit(); });
  }

 private:
  static OutputFile opened(const std::string& path, const std::vector<std::string>& inputs) {
    try {
      return OutputFile(path, {inputs.begin(), inputs.end()});
    } catch (const OutputError& error) {
      throw CommandFileError(error.what());
    }
  }
  template <typename Step>
  static void translated(const Step& step) {
    try {
      step();
    } catch (const OutputError& error) {
      throw CommandFileError(error.what());
    }
  }

  OutputFile output_;
};

}  // namespace

std::unique_ptr<Disk> PosixCommandFiles::current_directory() {
  return std::make_unique<PosixDisk>();
}

void PosixCommandFiles::write_whole(const std::string& path, std::string_view bytes) {
  try {
    OutputFile output(path, {inputs().begin(), inputs().end()});
    output.write(bytes);
    output.commit();
  } catch (const OutputError& error) {
    throw CommandFileError(error.what());
  }
}

std::unique_ptr<StagedOutput> PosixCommandFiles::stage(const std::string& path) {
  return std::make_unique<PosixStagedOutput>(path, inputs());
}

bool PosixCommandFiles::make_folder(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  const bool made = std::filesystem::create_directory(path, error);
  if (error) throw CommandFileError(path + ": " + error.message());
  return made;
}

void PosixCommandFiles::remove_empty_folder(const std::string& path) noexcept {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace frontend
