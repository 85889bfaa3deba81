#include "platform/foundation/SafePath.h"

#include <string>
#include <system_error>
#include <vector>

namespace foundation {

namespace fs = std::filesystem;

namespace {

// Links are resolved at most this many times on one path.
constexpr int kMaxLinks = 40;

std::optional<std::vector<std::string_view>> splitParts(std::string_view relative) {
  if (relative.empty() || relative.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  if (relative.front() == '/' || relative.front() == '\\') {
    return std::nullopt;
  }
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find_first_of("/\\", start);
    if (end == std::string_view::npos) {
      end = relative.size();
    }
    std::string_view part = relative.substr(start, end - start);
    if (part == "..") {
      return std::nullopt;
    }
    if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  if (parts.empty()) {
    return std::nullopt;
  }
  return parts;
}

fs::path resolved(const fs::path& path) {
  std::error_code error;
  auto absolute = fs::absolute(path, error);
  if (error) {
    absolute = path;
  }
  auto canonical = fs::weakly_canonical(absolute, error);
  return (error ? absolute : canonical).lexically_normal();
}

// True when path is below base or equal to it, both already resolved.
bool within(const fs::path& base, const fs::path& path, bool allowEqual) {
  auto relative = path.lexically_relative(base);
  if (relative.empty()) {
    return false;
  }
  if (relative == ".") {
    return allowEqual;
  }
  return *relative.begin() != "..";
}

}  // namespace

std::optional<fs::path> SafePath::join(const fs::path& base, std::string_view relative) {
  auto parts = splitParts(relative);
  if (!parts || base.empty()) {
    return std::nullopt;
  }
  const fs::path realBase = resolved(base);
  fs::path result = base;
  // Where the path really is so far, following the links met on the way.
  fs::path real = realBase;
  bool checking = true;
  int links = 0;
  for (auto part : *parts) {
    result /= fs::path(std::string(part));
    if (!checking) {
      continue;
    }
    real /= fs::path(std::string(part));
    std::error_code error;
    auto status = fs::symlink_status(real, error);
    // A link may lead to another link, dangling or not: follow each one.
    while (fs::is_symlink(status)) {
      if (++links > kMaxLinks) {
        return std::nullopt;
      }
      auto target = fs::read_symlink(real, error);
      if (error) {
        return std::nullopt;
      }
      if (target.is_relative()) {
        target = real.parent_path() / target;
      }
      real = resolved(target);
      if (!within(realBase, real, true)) {
        return std::nullopt;
      }
      status = fs::symlink_status(real, error);
    }
    if (!fs::exists(status)) {
      // Nothing below a missing item can be a link yet.
      checking = false;
    }
  }
  if (!within(realBase, real, false) && checking) {
    return std::nullopt;
  }
  return result;
}

bool SafePath::isInside(const fs::path& base, const fs::path& path) {
  if (base.empty() || path.empty()) {
    return false;
  }
  return within(resolved(base), resolved(path), false);
}

}  // namespace foundation
