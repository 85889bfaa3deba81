/*
 * Adds the "bookid" key to what TMCommentModel reads from and writes to a comment record.
 */
#include "app/Comments/KPComments/CommentModel.h"

std::shared_ptr<CommentModel> CommentModel::modelWithDictionary(const foundation::Value& item) {
  auto model = std::make_shared<CommentModel>();
  model->setValuesForKeysWithDictionary(item);
  return model;
}

void CommentModel::setValuesForKeysWithDictionary(const foundation::Value& item) {
  TMCommentModel::setValuesForKeysWithDictionary(item);
  // A record without the key leaves bookid as it was instead of clearing it.
  if (const foundation::Value* value = foundation::find(item, "bookid")) bookid = foundation::stringValue(*value);
}

foundation::Value CommentModel::dictionary() const {
  foundation::Value record = TMCommentModel::dictionary();
  record["bookid"] = bookid;
  return record;
}
