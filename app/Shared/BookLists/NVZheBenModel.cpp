/*
 * Copies a rank item's values into text fields and builds the detail page's dictionary from them.
 * The keys of the two directions are written out separately, so a new field has to be added on
 * each side that needs it.
 */
#include "app/Shared/BookLists/NVZheBenModel.h"

using foundation::Value;

std::shared_ptr<NVZheBenModel> NVZheBenModel::initWithRankDic(const Value& dic) {
  auto model = std::make_shared<NVZheBenModel>();
  model->author = foundation::stringValue(dic, "author");
  model->bookid = foundation::stringValue(dic, "bookid");
  model->catid = foundation::stringValue(dic, "catid");
  model->descriptionStr = foundation::stringValue(dic, "description");
  model->rank_id = foundation::stringValue(dic, "rank_id");
  model->thumb = foundation::stringValue(dic, "thumb");
  model->thumb_big = foundation::stringValue(dic, "thumb_big");
  model->title = foundation::stringValue(dic, "title");
  model->typeidStr = foundation::stringValue(dic, "typeid");
  model->update_chapter_name = foundation::stringValue(dic, "update_chapter_name");
  model->updatetime = foundation::stringValue(dic, "updatetime");
  return model;
}

Value NVZheBenModel::dictionary() const {
  // All eight keys are present even when a field is empty. catid, rank_id and typeidStr stay
  // behind in the model.
  return Value{{"author", author},
               {"bookid", bookid},
               {"description", descriptionStr},
               {"thumb", thumb},
               {"thumb_big", thumb_big},
               {"title", title},
               {"update_chapter_name", update_chapter_name},
               {"updatetime", updatetime}};
}
