// Files the page hands the user: written into the user's Downloads folder under a plain name,
// never over an existing file, and whole or not at all.
#pragma once

#include <filesystem>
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

// How a save makes its temporary file: unnamed where the folder's file system allows (the
// default), else under a hidden name; `NamedOnly` always takes the named way, so that tests reach
// it on any file system.
enum class TemporaryFiles { UnnamedFirst, NamedOnly };
void set_temporary_files(TemporaryFiles kind);

// Saves a file that the web engine downloaded to `written` (a private place of its own) into
// `folder` as save_new_file does, then removes `written`. Gives the name it was saved as.
Result<std::string> save_downloaded_file(const std::filesystem::path& folder, std::string_view name,
                                         const std::filesystem::path& written);

}  // namespace quorvel::platform
