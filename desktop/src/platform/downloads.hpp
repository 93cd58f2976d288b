// Files the page hands the user: written into the user's Downloads folder under a plain name,
// never over an existing file, and whole or not at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/status.hpp"

namespace quorvel::platform {

// The name reduced to a plain file name: its last path part (after "/" or "\"), without control
// characters, direction controls and leading dots or blanks; "download" when nothing is left.
std::string plain_file_name(std::string_view name);

// The plain file name of a CSV file: ending in ".csv" (added when it has another ending or none).
std::string csv_file_name(std::string_view name);

// The user's Downloads folder: XDG_DOWNLOAD_DIR of the user-dirs file when it names one, else
// "Downloads" in the home folder.
std::filesystem::path downloads_folder();

// Writes `bytes` into `folder` (made when missing) under the plain form of `name`; when a file of
// that name exists, under "stem (n).ext" with the first free n. The text is written to a temporary
// file in the same folder, flushed to disk, then moved to its name only if that name is free, so
// a reader never sees half a file and nothing is overwritten. Gives the name it was saved as.
Result<std::string> save_new_file(const std::filesystem::path& folder, std::string_view name,
                                  std::string_view bytes);

// The most one engine download may hold. The page's files are exports of a few megabytes at
// most; a download past this is cancelled and nothing of it is kept.
inline constexpr std::uint64_t kMostDownloadBytes = std::uint64_t{512} << 20;  // 512 MiB

// A file that the web engine, in a process of its own, writes straight into `folder` as its bytes
// arrive, and that is saved there as save_new_file saves (a plain name, never over a file) once
// complete. The engine reaches the file only through writer_path(), a link to the file this
// process holds open, so no name or link planted in the folder can send the bytes elsewhere.
// While incomplete, the file has no name where the file system allows (a process killed
// meanwhile leaves nothing behind); elsewhere it is a ".quorvel-save-XXXXXX" name that is
// removed when dropped, and swept away by a later save if a kill left it.
class IncomingFile {
 public:
  // The folder is made when missing.
  static Result<std::unique_ptr<IncomingFile>> open(const std::filesystem::path& folder,
                                                    std::uint64_t most_bytes = kMostDownloadBytes);
  ~IncomingFile();
  IncomingFile(const IncomingFile&) = delete;
  IncomingFile& operator=(const IncomingFile&) = delete;

  // Where the writer opens the file: "/proc/<this process>/fd/<n>".
  const std::string& writer_path() const { return writer_path_; }
  // Whether `bytes` received so far may still be kept.
  bool within_cap(std::uint64_t bytes) const { return bytes <= most_bytes_; }
  // The failure of a file past the cap, named after `name`.
  std::string too_big_text(std::string_view name) const;
  // Flushes the file to disk and names it after `name` as save_new_file does; the name it was
  // saved as. A file past the cap is refused.
  Result<std::string> keep(std::string_view name);

 private:
  struct Open;
  IncomingFile(std::filesystem::path folder, std::unique_ptr<Open> file, std::uint64_t most_bytes);
  std::filesystem::path folder_;
  std::unique_ptr<Open> file_;
  std::uint64_t most_bytes_;
  std::string writer_path_;
};

// How a save makes its temporary file: unnamed where the folder's file system allows (the
// default), else under a hidden name; `NamedOnly` always takes the named way, so that tests reach
// it on any file system.
enum class TemporaryFiles { UnnamedFirst, NamedOnly };
void set_temporary_files(TemporaryFiles kind);

}  // namespace quorvel::platform
