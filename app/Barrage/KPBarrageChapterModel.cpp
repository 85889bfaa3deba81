/*
 * Keeps a chapter's pages in a list searched by image id, so asking twice for one image gives back
 * the same model, and the page index counts only on the request that makes it.
 */
#include "app/Barrage/KPBarrageChapterModel.h"

#include "app/Barrage/KPBarragePageModel.h"

std::shared_ptr<KPBarrageChapterModel> KPBarrageChapterModel::getInstanceWithChapterID(std::string chapterID) {
  return std::shared_ptr<KPBarrageChapterModel>(new KPBarrageChapterModel(std::move(chapterID)));
}

std::shared_ptr<KPBarragePageModel> KPBarrageChapterModel::pageModel(const std::string& imageID,
                                                                     const std::string& pageIndex) {
  for (const auto& page : _pageItems) {
    if (page->imageID() == imageID) return page;
  }
  auto page = KPBarragePageModel::getInstanceWithImageID(imageID, pageIndex);
  _pageItems.push_back(page);
  return page;
}
