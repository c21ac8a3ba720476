#include "frontend/platform/posix_command_files.h"

#include <filesystem>

#include "frontend/platform/output_file.h"
#include "frontend/platform/posix_disk.h"

namespace frontend {

namespace {

// Runs `step`, its OutputError as the command files' error.
template <class Step>
void as_command_file_error(const Step& step) {
  try {
    step();
  } catch (const OutputError& error) {
    throw CommandFileError(error.what());
  }
}

// An OutputFile, its failures as CommandFileError.
class PosixStagedOutput : public StagedOutput {
 public:
  PosixStagedOutput(const std::string& path, const std::vector<std::string>& inputs)
      : StagedOutput(path), output_(opened(path, inputs)) {}

  void write(std::string_view bytes) override {
    as_command_file_error([&] { output_.write(bytes); });
  }
  std::string content_path() override { return output_.content_path().string(); }
  std::string scratch_folder() override {
    std::string folder;
    as_command_file_error([&] { folder = output_.scratch_directory().string(); });
    return folder;
  }
  void commit() override {
    as_command_file_error([&] { output_.commit(); });
  }

 private:
  static OutputFile opened(const std::string& path, const std::vector<std::string>& inputs) {
    try {
      return OutputFile(path, {inputs.begin(), inputs.end()});
    } catch (const OutputError& error) {
      throw CommandFileError(error.what());
    }
  }
  OutputFile output_;
};

constexpr size_t kPieceSize = 64 * 1024;

// An OutputFile written in pieces; its errors as the command files' errors.
class StreamedOutput : public OutputStream {
 public:
  StreamedOutput(const std::string& path, std::vector<std::filesystem::path> inputs) try
      : output_(path, std::move(inputs)) {
    piece_.reserve(kPieceSize);
  } catch (const OutputError& error) {
    throw CommandFileError(error.what());
  }

  void write(std::string_view bytes) override {
    if (piece_.size() + bytes.size() > kPieceSize) flush();
    if (bytes.size() >= kPieceSize) {
      as_command_file_error([&] { output_.append(bytes); });
    } else {
      piece_.append(bytes);
    }
  }

  void commit() override {
    flush();
    as_command_file_error([&] { output_.commit(); });
  }

 private:
  void flush() {
    as_command_file_error([&] { output_.append(piece_); });
    piece_.clear();
  }

  OutputFile output_;
  std::string piece_;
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

namespace frontend {

std::unique_ptr<OutputStream> PosixCommandFiles::open_output(const std::string& path) {
  return std::make_unique<StreamedOutput>(
      path, std::vector<std::filesystem::path>(inputs().begin(), inputs().end()));
}

}  // namespace frontend
