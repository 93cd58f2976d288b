#include "platform/downloads.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace quorvel::platform {

namespace fs = std::filesystem;

namespace {

constexpr int kMostNumbered = 9999;
// Leaves room under the usual 255-byte limit for " (n)" and the temporary file's prefix.
constexpr std::size_t kLongestName = 200;

std::string error_text(int code) { return std::error_code(code, std::generic_category()).message(); }

// The candidate for the n-th try: the name itself, then "stem (n).ext".
std::string numbered(const std::string& name, int n) {
  if (n == 0) return name;
  auto dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name + " (" + std::to_string(n) + ")";
  return name.substr(0, dot) + " (" + std::to_string(n) + ")" + name.substr(dot);
}

// Moves `from` to `to` only when `to` does not exist: rename without replacing where the file
// system supports it, else a hard link (which never replaces) and removing the temporary name.
int move_if_free(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

constexpr std::string_view kTemporaryPrefix = ".quorvel-save-";

std::atomic<TemporaryFiles> temporary_files{TemporaryFiles::UnnamedFirst};

// The file being written. Where the file system allows, it has no name until it is complete (a
// process killed meanwhile leaves nothing behind); elsewhere it is ".quorvel-save-XXXXXX" in the
// same folder, and such names that a killed process left are swept away before the next save.
class TempFile {
 public:
  explicit TempFile(const fs::path& folder) {
    if (temporary_files == TemporaryFiles::UnnamedFirst) {
      fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
      if (fd_ >= 0) return;
    }
    sweep_leftovers(folder);
    path_ = (folder / (std::string(kTemporaryPrefix) + "XXXXXX")).string();
    fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
    if (fd_ < 0) path_.clear();
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!moved_ && !path_.empty()) ::unlink(path_.c_str());
  }
  bool opened() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // The file's size now; -1 when it cannot be told.
  off_t size() const {
    struct stat about {};
    return ::fstat(fd_, &about) == 0 ? about.st_size : -1;
  }

  // Writes everything and flushes it to disk; the error's number, 0 on success.
  int write_all(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    ::fchmod(fd_, 0644);
    return ::fsync(fd_) == 0 ? 0 : errno;
  }

  // Gives the written file the name `to` only when that name is free (a link in the way counts as
  // taken and is never followed); the error's number, 0 on success.
  int name_if_free(const fs::path& to) {
    int code = 0;
    if (path_.empty()) {
      const std::string self = "/proc/self/fd/" + std::to_string(fd_);
      code = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    } else {
      code = move_if_free(path_, to);
    }
    if (code == 0) moved_ = true;
    return code;
  }

 private:
  // Temporary files of saves that were killed, left for more than an hour.
  static void sweep_leftovers(const fs::path& folder) {
    std::error_code error;
    const auto stale = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      const std::string name = entry.path().filename().string();
      if (name.size() != kTemporaryPrefix.size() + 6 || !name.starts_with(kTemporaryPrefix)) continue;
      if (entry.is_regular_file(error) && !entry.is_symlink(error) && entry.last_write_time(error) < stale)
        fs::remove(entry.path(), error);
    }
  }

  std::string path_;  // empty while the file has no name
  int fd_ = -1;
  bool moved_ = false;
};

// Gives the written file `plain`, or "stem (n).ext" with the first free n, in `folder`.
Result<std::string> name_new_file(TempFile& temp, const fs::path& folder, const std::string& plain) {
  for (int n = 0; n <= kMostNumbered; ++n) {
    std::string candidate = numbered(plain, n);
    int code = temp.name_if_free(folder / candidate);
    if (code == 0) return candidate;
    if (code != EEXIST)
      return Result<std::string>::failure("Could not save " + candidate + ": " + error_text(code));
  }
  return Result<std::string>::failure("Could not save " + plain + ": too many files of that name");
}

// The text without a last UTF-8 character that a cut left unfinished.
std::string without_cut_character(std::string text) {
  std::size_t start = text.size();
  while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
  if (start == 0) return text;
  const auto lead = static_cast<unsigned char>(text[start - 1]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (text.size() - (start - 1) < length) text.resize(start - 1);
  return text;
}

// The length of the direction control (in UTF-8) that `text` starts with, else 0: the marks
// U+200E, U+200F and U+061C, the embeddings and overrides U+202A to U+202E and the isolates U+2066
// to U+2069. They make a name read differently from what it is ("\u202Evsc.exe" shows as
// "exe.csv").
std::size_t direction_control_at(std::string_view text) {
  const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; };
  if (byte(0) == 0xD8 && byte(1) == 0x9C) return 2;
  if (byte(0) != 0xE2) return 0;
  if (byte(1) == 0x80 && (byte(2) == 0x8E || byte(2) == 0x8F || (byte(2) >= 0xAA && byte(2) <= 0xAE)))
    return 3;
  if (byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9) return 3;
  return 0;
}

std::string home_folder() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : "/";
}

}  // namespace

std::string plain_file_name(std::string_view name) {
  auto slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  std::string plain;
  for (std::size_t i = 0; i < name.size(); ++i) {
    auto byte = static_cast<unsigned char>(name[i]);
    if (byte < 0x20 || byte == 0x7f) continue;
    if (const std::size_t length = direction_control_at(name.substr(i))) {
      i += length - 1;
      continue;
    }
    plain.push_back(name[i]);
  }
  auto first = plain.find_first_not_of(". ");
  plain.erase(0, first == std::string::npos ? plain.size() : first);
  while (!plain.empty() && plain.back() == ' ') plain.pop_back();
  if (plain.size() > kLongestName) {
    auto dot = plain.rfind('.');
    std::string extension = dot != std::string::npos && plain.size() - dot <= 16 ? plain.substr(dot) : "";
    plain = without_cut_character(plain.substr(0, kLongestName - extension.size())) + extension;
  }
  return plain.empty() ? "download" : plain;
}

std::string csv_file_name(std::string_view name) {
  std::string plain = plain_file_name(name);
  std::string ending = plain.size() >= 4 ? plain.substr(plain.size() - 4) : "";
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == ".csv" ? plain : plain + ".csv";
}

fs::path downloads_folder() {
  const std::string home = home_folder();
  const char* config = std::getenv("XDG_CONFIG_HOME");
  fs::path dirs = (config && *config ? fs::path(config) : fs::path(home) / ".config") / "user-dirs.dirs";
  std::ifstream in(dirs);
  std::string line;
  const std::string key = "XDG_DOWNLOAD_DIR=\"";
  while (std::getline(in, line)) {
    if (!line.starts_with(key) || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.starts_with("$HOME/")) value = home + value.substr(5);
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    if (!value.starts_with("/")) continue;
    // A folder that is just the home folder means "not set", as the user-dirs tools write it.
    if (fs::path(value).lexically_normal() == fs::path(home).lexically_normal()) break;
    return value;
  }
  return fs::path(home) / "Downloads";
}

void set_temporary_files(TemporaryFiles kind) { temporary_files = kind; }

Result<std::string> save_new_file(const fs::path& folder, std::string_view name, std::string_view bytes) {
  const std::string plain = plain_file_name(name);
  std::error_code made;
  fs::create_directories(folder, made);
  if (made)
    return Result<std::string>::failure("Could not make the folder " + folder.string() + ": " +
                                        made.message());
  TempFile temp(folder);
  if (!temp.opened())
    return Result<std::string>::failure("Could not write in " + folder.string() + ": " + error_text(errno));
  if (int code = temp.write_all(bytes); code != 0)
    return Result<std::string>::failure("Could not write the file: " + error_text(code));
  return name_new_file(temp, folder, plain);
}

struct IncomingFile::Open {
  explicit Open(const fs::path& folder) : temp(folder) {}
  TempFile temp;
};

Result<std::unique_ptr<IncomingFile>> IncomingFile::open(const fs::path& folder, std::uint64_t most_bytes) {
  using Answer = Result<std::unique_ptr<IncomingFile>>;
  std::error_code made;
  fs::create_directories(folder, made);
  if (made) return Answer::failure("Could not make the folder " + folder.string() + ": " + made.message());
  auto file = std::make_unique<Open>(folder);
  if (!file->temp.opened())
    return Answer::failure("Could not write in " + folder.string() + ": " + error_text(errno));
  return std::unique_ptr<IncomingFile>(new IncomingFile(folder, std::move(file), most_bytes));
}

IncomingFile::IncomingFile(fs::path folder, std::unique_ptr<Open> file, std::uint64_t most_bytes)
    : folder_(std::move(folder)),
      file_(std::move(file)),
      most_bytes_(most_bytes),
      writer_path_("/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(file_->temp.fd())) {}

IncomingFile::~IncomingFile() = default;

std::string IncomingFile::too_big_text(std::string_view name) const {
  const std::string most = most_bytes_ % (1 << 20) == 0 ? std::to_string(most_bytes_ >> 20) + " MiB"
                                                        : std::to_string(most_bytes_) + " bytes";
  return "Could not save " + plain_file_name(name) + ": it is larger than " + most +
         ", the most a download may be";
}

Result<std::string> IncomingFile::keep(std::string_view name) {
  const off_t size = file_->temp.size();
  if (size < 0)
    return Result<std::string>::failure("Could not read the downloaded file: " + error_text(errno));
  if (!within_cap(static_cast<std::uint64_t>(size))) return Result<std::string>::failure(too_big_text(name));
  if (int code = file_->temp.write_all({}); code != 0)
    return Result<std::string>::failure("Could not write the file: " + error_text(code));
  return name_new_file(file_->temp, folder_, plain_file_name(name));
}

}  // namespace quorvel::platform
