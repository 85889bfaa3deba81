// A novel's book tree built from its flat chapter list: volumes in the order
// the list first names them, chapters in ascending "page" order; a chapter
// starts at 4 when its "1.json" lies in the book's download folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class NVNovelChapterModel;
class NVNovelVolumeModel;

class NVNovelBookModel {
 public:
  // Entries with "bookid", "sid", "sname", "spage", "cid", "name", "page", "size", "urlzip".
  static std::shared_ptr<NVNovelBookModel> getInstanceWithDicArray(const foundation::Value& chapters);

  std::string bookID;
  std::string bookName;
  std::string cdnUrl;
  std::vector<std::shared_ptr<NVNovelVolumeModel>> volumes;

  std::vector<std::shared_ptr<NVNovelChapterModel>> allChapters() const;
  std::shared_ptr<NVNovelVolumeModel> selectVolume(const std::string& volumeID) const;
  std::shared_ptr<NVNovelChapterModel> selectChapter(const std::string& chapterID) const;

 private:
  NVNovelBookModel() = default;
};
