/*
 * Turns an item of a recommend section into a flat model, and the model back into a dictionary for
 * opening the novel detail page. Reading takes the values by key, with the label going through
 * showLabelFrom; writing restores the reply's names, so descriptionStr goes out as "description"
 * and typeidStr as "typeid".
 */
#include "app/Shared/BookLists/NVHomeModel.h"

#include <optional>

using foundation::Value;

std::shared_ptr<NVHomeModel> NVHomeModel::initWithJingPinDic(const Value& dic) {
  auto model = std::make_shared<NVHomeModel>();
  model->bookid = foundation::stringValue(dic, "bookid");
  model->catid = foundation::stringValue(dic, "catid");
  model->descriptionStr = foundation::stringValue(dic, "description");
  model->gx_type = foundation::stringValue(dic, "gx_type");
  model->thumb = foundation::stringValue(dic, "thumb");
  model->thumb_big = foundation::stringValue(dic, "thumb_big");
  model->title = foundation::stringValue(dic, "title");
  model->typeidStr = foundation::stringValue(dic, "typeid");
  model->update_chapter_name = foundation::stringValue(dic, "update_chapter_name");
  model->recommend_des = foundation::stringValue(dic, "recommend_des");
  // Without the key show_label stays empty; the default label is given only to an item that has
  // the key.
  if (const Value* label = foundation::find(dic, "show_label")) model->show_label = showLabelFrom(*label);
  model->show_str = foundation::stringValue(dic, "show_str");
  model->views = foundation::stringValue(dic, "views");
  return model;
}

std::string NVHomeModel::showLabelFrom(const Value& showLabel) {
  Value pairs = showLabel;
  // A value that is no array is read as JSON text. Text that does not parse leaves pairs null,
  // which ends in the default label below.
  if (!pairs.is_array()) {
    std::optional<Value> parsed = foundation::parseJSON(foundation::stringValue(showLabel));
    pairs = parsed ? *parsed : Value();
  }
  // For [["1","A"],["2","B"]] the inner lookup gives ["1","A"] and the outer one "A".
  const std::string label = foundation::stringValue(foundation::at(foundation::at(pairs, 0), 1));
  return label.empty() ? kDefaultLabel : label;
}

// recommend_des, show_label and show_str are not written, so a model rebuilt from this dictionary
// lacks them.
Value NVHomeModel::dictionary() const {
  return Value{{"bookid", bookid},
               {"catid", catid},
               {"description", descriptionStr},
               {"gx_type", gx_type},
               {"thumb", thumb},
               {"thumb_big", thumb_big},
               {"title", title},
               {"typeid", typeidStr},
               {"update_chapter_name", update_chapter_name},
               {"views", views}};
}
