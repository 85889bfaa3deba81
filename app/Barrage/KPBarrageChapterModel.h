// The barrage page models a reader keeps for one chapter, in the order it
// made them.
#pragma once

#include <memory>
#include <string>
#include <vector>

class KPBarragePageModel;

class KPBarrageChapterModel {
 public:
  static std::shared_ptr<KPBarrageChapterModel> getInstanceWithChapterID(std::string chapterID);

  const std::string& chapterID() const { return _chapterID; }
  std::vector<std::shared_ptr<KPBarragePageModel>>& pageItems() { return _pageItems; }
  const std::vector<std::shared_ptr<KPBarragePageModel>>& pageItems() const { return _pageItems; }

  // The page model of an image id, made (with the page index) and appended
  // when there is none yet.
  std::shared_ptr<KPBarragePageModel> pageModel(const std::string& imageID, const std::string& pageIndex);

 private:
  explicit KPBarrageChapterModel(std::string chapterID) : _chapterID(std::move(chapterID)) {}

  std::string _chapterID;
  std::vector<std::shared_ptr<KPBarragePageModel>> _pageItems;
};
