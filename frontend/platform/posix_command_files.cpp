#include "frontend/platform/posix_command_files.h"

#include "frontend/platform/output_file.h"
#include "frontend/platform/posix_disk.h"

namespace frontend {

namespace {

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
      guarded([&] { output_.append(bytes); });
    } else {
      piece_.append(bytes);
    }
  }

  void commit() override {
    flush();
    guarded([&] { output_.commit(); });
  }

 private:
  template <class Step>
  static void guarded(Step step) {
    try {
      step();
    } catch (const OutputError& error) {
      throw CommandFileError(error.what());
    }
  }
  void flush() {
    guarded([&] { output_.append(piece_); });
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

}  // namespace frontend

namespace frontend {

std::unique_ptr<OutputStream> PosixCommandFiles::open_output(const std::string& path) {
  return std::make_unique<StreamedOutput>(
      path, std::vector<std::filesystem::path>(inputs().begin(), inputs().end()));
}

}  // namespace frontend
