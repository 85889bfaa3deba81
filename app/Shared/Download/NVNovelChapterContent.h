// The content of a novel chapter as its server sends it: a zip archive that
// unpacks into the chapter folder, holding "1.json", a non-empty array of
// paragraphs ("type" 1 is a picture whose "value" is a path in the folder).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class NVNovelChapterContent {
 public:
  // Archives bigger than this (packed or unpacked) are refused.
  static constexpr std::uint64_t kMaxArchiveBytes = 16ull * 1024 * 1024;

  // Unpacks archive into folder with the safe unzip (an entry outside the
  // folder, a link or more than kMaxArchiveBytes refuse the whole archive,
  // leaving the folder as it was), then deletes the archive.
  static bool unpackArchive(const std::filesystem::path& archive, const std::filesystem::path& folder);
  // "1.json" of the folder as a non-empty array whose pictures stay inside
  // the folder, or nullopt.
  static std::optional<foundation::Value> read(const std::filesystem::path& folder);
  // A picture path of "1.json": a plain relative path inside the folder.
  static bool picturePathStaysInside(const std::string& path);
};
