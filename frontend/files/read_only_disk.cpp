#include "frontend/files/read_only_disk.h"

#include "frontend/console/errors.h"

namespace frontend {

namespace {

class ReadOnlyFile : public DiskFile {
 public:
  explicit ReadOnlyFile(std::unique_ptr<DiskFile> file) : file_(std::move(file)) {}

  size_t read_at(uint64_t offset, uint8_t* data, size_t size) override {
    return file_->read_at(offset, data, size);
  }
  void write_at(uint64_t, const uint8_t*, size_t) override { raise_error(err::kWriteProtected); }
  uint64_t size() override { return file_->size(); }
  void truncate(uint64_t) override { raise_error(err::kWriteProtected); }
  void sync() override {}  // nothing was written

 private:
  std::unique_ptr<DiskFile> file_;
};

}  // namespace

std::unique_ptr<DiskFile> ReadOnlyDisk::open(const std::string& name, OpenHow how) {
  if (how == OpenHow::kCreateOrTruncate) raise_error(err::kWriteProtected);
  return std::make_unique<ReadOnlyFile>(disk_.open(name, OpenHow::kMustExist));
}

void ReadOnlyDisk::replace(const std::string&, const std::vector<uint8_t>&) {
  raise_error(err::kWriteProtected);
}

void ReadOnlyDisk::remove(const std::string&) {
  raise_error(err::kWriteProtected);
}

void ReadOnlyDisk::claim_project(const std::string&) {
  raise_error(err::kWriteProtected);
}

}  // namespace frontend
