/*
 * Copies a chapter record field by field into a new chapter object. The download state is not read
 * from the record, so it stays 0 until other code sets it.
 */
#include "app/Shared/NovelBook/NVNovelChapterModel.h"

std::shared_ptr<NVNovelChapterModel> NVNovelChapterModel::getInstanceWithDic(const foundation::Value& record) {
  auto chapter = create();
  chapter->chapterID = foundation::stringValue(record, "cid");
  chapter->chapterName = foundation::stringValue(record, "name");
  chapter->chapterPageIndex = foundation::stringValue(record, "page");
  chapter->chapterSize = foundation::stringValue(record, "size");
  chapter->volumeID = foundation::stringValue(record, "sid");
  chapter->urlZip = foundation::stringValue(record, "urlzip");
  return chapter;
}
