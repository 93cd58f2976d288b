#include "platform/plugins/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace quorvel::platform::plugins {
namespace {

std::string errno_text(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

Status write_all(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Status::failure(errno_text("write"));
    }
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return Status::success();
}

// Makes the rename itself durable; a failure here leaves a complete file either way.
void sync_folder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Status write_file_atomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                             mode_t mode) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return Status::failure(errno_text("create a temporary file"));
  const std::string temp(name.data());

  Status status = write_all(fd, bytes);
  if (status.ok() && ::fchmod(fd, mode) != 0) status = Status::failure(errno_text("chmod"));
  if (status.ok() && ::fsync(fd) != 0) status = Status::failure(errno_text("fsync"));
  if (::close(fd) != 0 && status.ok()) status = Status::failure(errno_text("close"));
  if (status.ok() && ::rename(temp.c_str(), target.c_str()) != 0)
    status = Status::failure(errno_text("rename"));
  if (!status.ok()) {
    ::unlink(temp.c_str());
    return status;
  }
  sync_folder(folder);
  return Status::success();
}

}  // namespace quorvel::platform::plugins
