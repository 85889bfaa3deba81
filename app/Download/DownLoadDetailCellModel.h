// One row of the download detail screen: a chapter of the book, its edit
// state (0 not editing, 1 editing, 2 selected) and the book's id.
#pragma once

#include <memory>
#include <string>

class KPComicChapterModel;

class DownLoadDetailCellModel {
 public:
  DownLoadDetailCellModel(std::shared_ptr<KPComicChapterModel> chapter, std::string book)
      : chapterModel(std::move(chapter)), bookID(std::move(book)) {}

  std::shared_ptr<KPComicChapterModel> chapterModel;
  unsigned editState = 0;
  std::string bookID;
};
