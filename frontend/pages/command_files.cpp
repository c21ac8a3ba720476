#include "frontend/pages/command_files.h"

namespace frontend {

namespace {

// The bytes kept until commit, then written whole.
class CollectedOutput : public OutputStream {
 public:
  CollectedOutput(CommandFiles& files, std::string path) : files_(files), path_(std::move(path)) {}
  void write(std::string_view bytes) override { bytes_.append(bytes); }
  void commit() override { files_.write_whole(path_, bytes_); }

 private:
  CommandFiles& files_;
  std::string path_;
  std::string bytes_;
};

}  // namespace

std::unique_ptr<OutputStream> CommandFiles::open_output(const std::string& path) {
  return std::make_unique<CollectedOutput>(*this, path);
}

}  // namespace frontend
