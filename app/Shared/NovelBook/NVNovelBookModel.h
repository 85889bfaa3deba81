// A novel's book tree built from its flat chapter list: volumes ordered by
// "spage", each volume's chapters ordered by "page" (both read as integers);
// a chapter's volume is its "sid" alone, and the first record of a chapter
// id within a volume wins. A chapter starts at state 4 when its "1.json"
// lies in the book's download folder, else at 0.
//
// The volume and chapter objects are shared by reference: download screens
// and downloaders hold the same chapters and see each other's states.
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
  // The tree of a novel info dictionary: its "chapters", with "cdn" as
  // cdnUrl and "title" as bookName.
  static std::shared_ptr<NVNovelBookModel> getInstanceWithNovelInfo(const foundation::Value& novelInfo);

  // The first record's "bookid"; empty for an empty list.
  std::string bookID;
  std::string bookName;
  std::string cdnUrl;
  std::vector<std::shared_ptr<NVNovelVolumeModel>> volumes;

  // Every chapter, volume after volume.
  std::vector<std::shared_ptr<NVNovelChapterModel>> allChapters() const;
  std::shared_ptr<NVNovelVolumeModel> selectVolume(const std::string& volumeID) const;
  // The first volume, in order, holding the chapter.
  std::shared_ptr<NVNovelVolumeModel> selectVolumeByChapterID(const std::string& chapterID) const;
  std::shared_ptr<NVNovelChapterModel> selectChapter(const std::string& chapterID) const;
  // The neighbours of a chapter in allChapters(), across volume borders;
  // nullptr at either end of the book or for an unknown id.
  std::shared_ptr<NVNovelChapterModel> selectChapterBeforeChapter(const std::string& chapterID) const;
  std::shared_ptr<NVNovelChapterModel> selectChapterAfterChapter(const std::string& chapterID) const;

 private:
  NVNovelBookModel() = default;
};
