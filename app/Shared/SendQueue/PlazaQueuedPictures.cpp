/*
 * Turns the folder text stored with a queued work into a checked path, and lists or deletes what
 * is there. Both pictures() and removeFolder() go through folder(), so the bounds check comes
 * before any disk access.
 */
#include "app/Shared/SendQueue/PlazaQueuedPictures.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

#include "platform/foundation/Sandbox.h"

namespace {

// n of "pic_<n>.png"; none for any other name.
std::optional<long> pageNumber(const std::string& name) {
  // The length test demands at least one character between prefix and suffix. "pic_12.png" gives
  // 12, while "pic_.png", "pic_1a.png" and a number too large for long give none.
  constexpr std::string_view prefix = "pic_";
  constexpr std::string_view suffix = ".png";
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) {
    return std::nullopt;
  }
  const std::string_view digits(name.data() + prefix.size(), name.size() - prefix.size() - suffix.size());
  long number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

}  // namespace

std::optional<std::filesystem::path> PlazaQueuedPictures::folder(const std::string& imagePathsStr) {
  if (imagePathsStr.empty()) return std::nullopt;
  // Normalizing first resolves ".." in the text. "test/a" becomes "a" relative to the root and
  // passes; "test/../a" becomes "../a" and is refused. "test" itself gives "." and is refused too,
  // or removeFolder() would delete the pictures of all works.
  const std::filesystem::path root = (foundation::Sandbox::documentsDirectory() / "test").lexically_normal();
  const std::filesystem::path folder =
      (foundation::Sandbox::documentsDirectory() / std::filesystem::path(imagePathsStr)).lexically_normal();
  const std::filesystem::path relative = folder.lexically_relative(root);
  if (relative.empty() || relative == "." || *relative.begin() == "..") return std::nullopt;
  return folder;
}

std::vector<std::filesystem::path> PlazaQueuedPictures::pictures(const std::string& imagePathsStr) {
  const auto directory = folder(imagePathsStr);
  if (!directory) return {};
  std::vector<std::pair<long, std::filesystem::path>> numbered;
  std::error_code error;
  // A folder that is missing or can't be opened yields an empty list through the error code.
  for (const auto& entry : std::filesystem::directory_iterator(*directory, error)) {
    if (!entry.is_regular_file(error)) continue;
    if (auto number = pageNumber(entry.path().filename().string())) numbered.emplace_back(*number, entry.path());
  }
  // Sorting by number puts pic_2 before pic_10, which sorting by name would not.
  std::sort(numbered.begin(), numbered.end());
  std::vector<std::filesystem::path> paths;
  for (auto& [number, path] : numbered) paths.push_back(std::move(path));
  return paths;
}

void PlazaQueuedPictures::removeFolder(const std::string& imagePathsStr) {
  const auto directory = folder(imagePathsStr);
  if (!directory) return;
  std::error_code error;
  std::filesystem::remove_all(*directory, error);
}
