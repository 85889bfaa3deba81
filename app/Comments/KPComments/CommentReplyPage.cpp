/*
 * Turns reply items into models and builds one layout job beside each model, so both lists have
 * the same length and order.
 */
#include "app/Comments/KPComments/CommentReplyPage.h"

#include "app/Comments/KPComments/KPCommentsDetailModel.h"
#include "platform/foundation/StringFormat.h"

using foundation::Value;

namespace CommentReplyPage {

Models models(const Value& items, const std::string& mainUserName, Value& layouts) {
  Models models;
  // Reset before the type check, so an early return leaves an empty array and not the caller's old
  // jobs.
  layouts = Value::array();
  if (!items.is_array()) return models;
  for (const Value& item : items) {
    if (!item.is_object()) continue;
    auto model = KPCommentsDetailModel::initWithDic(item);
    model->mainCommentUserName = mainUserName;
    layouts.push_back(Value{{"commentStr", model->mainCommentStr()},
                            {"width", foundation::StringFormat::format("%f", {model->maxWidth()})}});
    models.push_back(std::move(model));
  }
  return models;
}

}  // namespace CommentReplyPage
