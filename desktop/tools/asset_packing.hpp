// Chooses how each file of an asset table is kept: as a brotli stream where that is smaller than
// the file, as it is otherwise. Files in formats that are compressed already (images, web fonts)
// are kept as they are without trying. Many files are packed at once, on several threads.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/assets.hpp"

namespace quorvel::tools {

struct PackedFile {
  config::AssetStorage storage = config::AssetStorage::raw;
  std::string bytes;  // what the table stores
};

// Whether a file, by its key and first bytes, is in a format that is compressed already.
bool compressed_already(std::string_view key, std::string_view contents);

PackedFile pack_file(std::string_view key, std::string_view contents, int quality = 11);

struct FileToPack {
  std::string_view key;
  std::string_view contents;
};

// pack_file for every file, answers in the same order, on up to `threads` threads (0: as many as
// the machine has cores), the largest files first so that none is left for the end.
std::vector<PackedFile> pack_files(const std::vector<FileToPack>& files, unsigned threads = 0);

}  // namespace quorvel::tools
