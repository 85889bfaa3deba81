#include "app/NVReader/NVReaderCore/ViewController/NVReaderPageViewController.h"

#include "app/NVReader/E_Mark.h"

NVReaderPageViewController::NVReaderPageViewController() { setHidesBottomBarWhenPushed(true); }

NVReaderPageViewController::~NVReaderPageViewController() = default;

std::shared_ptr<NVReaderPageViewController> NVReaderPageViewController::getInstanceWithNovelInfoPlistDic(
    const foundation::Value& novelInfoPlistDic, const std::shared_ptr<E_Mark>& emark) {
  std::shared_ptr<NVReaderPageViewController> reader(new NVReaderPageViewController());
  reader->_novelInfoPlistDic = novelInfoPlistDic;
  reader->_pushMark = emark;
  return reader;
}

std::shared_ptr<NVReaderPageViewController> NVReaderPageViewController::getInstanceWithBookID(
    const std::string& bookID, const std::string& volumeID, const std::string& chapterID) {
  auto mark = std::make_shared<E_Mark>();
  mark->bookID = bookID;
  mark->volumeID = volumeID;
  mark->chapterID = chapterID;
  foundation::Value dictionary = foundation::Value::object();
  dictionary["bookid"] = bookID;
  return getInstanceWithNovelInfoPlistDic(dictionary, mark);
}

void NVReaderPageViewController::refreshNovelInfoPlistDic() { _isReloadChapterList = true; }
