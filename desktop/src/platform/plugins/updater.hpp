// The updater plugin: checks the update endpoint for a newer release, downloads its archive and
// keeps it only when its signature verifies with the configured key, and installs it in place of
// the running program's file. On this system the archive is the new program file itself.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/release.hpp"
#include "platform/plugins.hpp"
#include "platform/plugins/curl_library.hpp"

namespace quorvel::platform::plugins {

struct UpdaterOptions {
  std::string ca_file;                      // empty: the system's trusted certificates
  std::filesystem::path installed_program;  // empty: the running program's file
  std::size_t max_release_bytes = config::kMaxReleaseRecordSize;
  std::size_t max_archive_bytes = std::size_t{512} << 20;
  long check_timeout_seconds = 60;
  long download_timeout_seconds = 30 * 60;
  // The transfers' library, loaded at the first transfer; a failure fails that command with the
  // library's name and the loader's reason, and is written to the program's log.
  Result<const CurlLibrary*> (*curl)() = shared_curl;
};

// The file of the running program.
Result<std::filesystem::path> running_program_path();

std::unique_ptr<Plugin> updater(UpdaterOptions options);

}  // namespace quorvel::platform::plugins
