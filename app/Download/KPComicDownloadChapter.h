// One chapter of the comic downloads: where its page images lie.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class KPComicDownloadChapter {
 public:
  // "Documents/comic/<book>/<chapter>/<page>&<image id>.png" when the image
  // id is a positive number, else ".../<page>.png"; the folder is made when
  // missing. nullopt when an id is not a plain name.
  static std::optional<std::filesystem::path> creatSandBoxPathURLWithPageIndex(const std::string& pageIndex,
                                                                               const std::string& bookID,
                                                                               const std::string& chapterID,
                                                                               const std::string& imageID);
  // Moves the page's old "<page>.png" to "<page>&<image id>.png" when it exists.
  static void renamePageIndex(const std::string& pageIndex, const std::string& bookID, const std::string& chapterID,
                              const std::string& imageID);
};
