/*
 * Replaces a file by writing a temporary one in the same folder and renaming it over the target,
 * so a reader opening the target finds the old content or the new, never a part. Where the file
 * system allows, the temporary stays unnamed until its bytes and mode are synced; otherwise it has
 * a name from the start. Both ways produce the same name pattern, which the removal of leftovers
 * matches.
 */
#include "platform/plugins/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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
      // An interrupted write has taken no bytes, so the same span is tried again.
      if (errno == EINTR) continue;
      return Status::failure(errno_text("write"));
    }
    // A write may take only part of the span: if 4 of 10 bytes went out, the loop continues with
    // the other 6.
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

std::filesystem::path folder_of(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  // A bare file name has an empty parent path, which cannot be opened as a folder.
  return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string temporary_prefix(const std::filesystem::path& target) {
  return "." + target.filename().string() + ".";
}

// A file in `folder` without a name yet, or -1 where the file system has no such files.
int open_unnamed(const std::filesystem::path& folder) {
  return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

// Gives the unnamed file `fd` a fresh temporary name next to `target`.
Status link_temporary(int fd, const std::filesystem::path& target, std::string& temp) {
  const std::string fd_path = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[7];
    std::snprintf(suffix, sizeof suffix, "%06x", static_cast<unsigned>(::random() & 0xFFFFFF));
    temp = (folder_of(target) / (temporary_prefix(target) + suffix)).string();
    // The /proc entry is a symbolic link to the open file, so it must be followed for the file
    // itself to get the name.
    if (::linkat(AT_FDCWD, fd_path.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return Status::success();
    // Only a name already taken is worth another random suffix; other errors end the attempts.
    if (errno != EEXIST) break;
  }
  // The last name tried may belong to another file, so it is cleared to keep the caller from
  // unlinking it.
  temp.clear();
  return Status::failure(errno_text("name the temporary file"));
}

}  // namespace

void remove_leftover_temporaries(const std::filesystem::path& target) {
  const std::string prefix = temporary_prefix(target);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_of(target), error)) {
    const std::string name = entry.path().filename().string();
    // Six is the length of the suffix in both naming schemes. For a.json the prefix .a.json. has 8
    // characters, so only names of 14 match.
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix) && entry.is_regular_file(error))
      std::filesystem::remove(entry.path(), error);
  }
}

Status write_file_atomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                             mode_t mode) {
  const std::filesystem::path folder = folder_of(target);
  std::string temp;
  int fd = open_unnamed(folder);
  const bool unnamed = fd >= 0;
  if (!unnamed) {
    std::string pattern = (folder / (temporary_prefix(target) + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return Status::failure(errno_text("create a temporary file"));
    temp = name.data();
  }

  Status status = write_all(fd, bytes);
  // Set explicitly because the temporary starts out private to its owner, and unlike a creation
  // mode this one is not reduced by the umask.
  if (status.ok() && ::fchmod(fd, mode) != 0) status = Status::failure(errno_text("chmod"));
  // The content must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete data.
  if (status.ok() && ::fsync(fd) != 0) status = Status::failure(errno_text("fsync"));
  if (status.ok() && unnamed) status = link_temporary(fd, target, temp);
  // The descriptor is closed even after a failure, and an earlier error is kept over one from
  // close.
  if (::close(fd) != 0 && status.ok()) status = Status::failure(errno_text("close"));
  if (status.ok() && ::rename(temp.c_str(), target.c_str()) != 0)
    status = Status::failure(errno_text("rename"));
  if (!status.ok()) {
    // An empty name means the file was never linked, and closing it has already discarded it.
    if (!temp.empty()) ::unlink(temp.c_str());
    return status;
  }
  sync_folder(folder);
  return Status::success();
}

}  // namespace quorvel::platform::plugins
