// Paths built from outside data (server ids, stored paths, names inside
// archives) that must stay inside their folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace foundation {

class SafePath {
 public:
  // base joined with a relative path from outside data, or nullopt when the
  // result could leave base: an empty path or one naming base itself, an
  // absolute path, any ".." part, a NUL byte, or a symbolic link on the way
  // (existing, or dangling with its target named) that points outside base.
  // Both "/" and "\" separate parts; "." and empty parts are dropped.
  static std::optional<std::filesystem::path> join(const std::filesystem::path& base,
                                                   std::string_view relative);

  // Whether path lies strictly inside base, compared part by part after
  // resolving the symbolic links of both that exist.
  static bool isInside(const std::filesystem::path& base, const std::filesystem::path& path);
};

}  // namespace foundation
