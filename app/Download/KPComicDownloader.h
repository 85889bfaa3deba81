// The comic downloader as the readers and the chapter gate see it: the pages
// of a downloaded chapter, read from the chapter's folder
// "Documents/comic/<book id>/<chapter id>".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ThirdPart/BookDetailItem.h"

class KPComicDownloader {
 public:
  // The page items of a downloaded chapter, sorted by page: files named
  // "<page>&<image id>.png" or, from before image ids were kept,
  // "<page>.png". nullopt when the folder does not exist (or an id could
  // leave the comic folder); empty when it holds no page files.
  static std::optional<std::vector<BookDetailItem>> selectDownLoadPicStateWithBid(const std::string& bid,
                                                                                  const std::string& cid);

  // The folder of a chapter, or nullopt when an id is not a plain name.
  static std::optional<std::filesystem::path> chapterFolder(const std::string& bookID, const std::string& chapterID);
};
