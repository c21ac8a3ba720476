#include "frontend/platform/posix_command_files.h"

#include "frontend/platform/output_file.h"
#include "frontend/platform/posix_disk.h"

namespace frontend {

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
