// One row of the download manager: a queued comic, whether it is chosen for
// deletion and whether the row shows in edit mode.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

class KPComicDownloadBook;

class DownloadManagerModel {
 public:
  explicit DownloadManagerModel(std::shared_ptr<KPComicDownloadBook> book) : bookModel(std::move(book)) {}

  std::shared_ptr<KPComicDownloadBook> bookModel;
  bool selected = false;
  bool edited = false;

  std::filesystem::path thumbPath() const;
  std::string title() const;
};
