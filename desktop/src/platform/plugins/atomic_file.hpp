// Replacing a file whole: the new contents go to a temporary file in the same folder, which is
// flushed to disk and then renamed over the target, so a crash never leaves a torn file. The
// temporary file has no name while it is written (where the file system allows); it gets one
// only for the rename.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/status.hpp"

namespace quorvel::platform::plugins {

// Writes `bytes` to `target` atomically with the permission bits `mode`. The folder must exist.
// On failure the target is untouched and no temporary file is left behind.
Status write_file_atomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                             mode_t mode);

// Removes the temporary files that a write to `target` left behind when its process was killed
// ("." + the target's name + "." + six characters, in the target's folder). Errors are ignored.
void remove_leftover_temporaries(const std::filesystem::path& target);

}  // namespace quorvel::platform::plugins
