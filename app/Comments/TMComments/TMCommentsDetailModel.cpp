/*
 * Turns a reply's dictionary into a model and back through one table of keys and members.
 * initWithDic fills the fields and then decodes the content, while setValuesForKeysWithDictionary
 * called directly leaves it encoded. The text and width used for display are worked out on each
 * call until a setter stores a fixed value.
 */
#include "app/Comments/TMComments/TMCommentsDetailModel.h"

#include "platform/foundation/KeyValueFill.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Screen.h"

namespace {

// Serves both directions, so a field added here is read and written alike. Each key equals its
// member's name except "id", which maps to ID. The table is built on first use and then shared by
// all models.
const foundation::KeyValueFill<TMCommentsDetailModel>& tmCommentsDetailModelFields() {
  static const foundation::KeyValueFill<TMCommentsDetailModel> fields{
      {"mainCommentUserName", &TMCommentsDetailModel::mainCommentUserName},
      {"id", &TMCommentsDetailModel::ID},
      {"bookid", &TMCommentsDetailModel::bookid},
      {"userid", &TMCommentsDetailModel::userid},
      {"username", &TMCommentsDetailModel::username},
      {"creat_at", &TMCommentsDetailModel::creat_at},
      {"content", &TMCommentsDetailModel::content},
      {"chapterid", &TMCommentsDetailModel::chapterid},
      {"reply_count", &TMCommentsDetailModel::reply_count},
      {"head", &TMCommentsDetailModel::head},
      {"target_userid", &TMCommentsDetailModel::target_userid},
      {"target_username", &TMCommentsDetailModel::target_username},
      {"floor_id", &TMCommentsDetailModel::floor_id},
      {"target_floor_id", &TMCommentsDetailModel::target_floor_id},
      {"is_reply_del", &TMCommentsDetailModel::is_reply_del},
      {"mes_id", &TMCommentsDetailModel::mes_id},
      {"reply", &TMCommentsDetailModel::reply},
      {"user_type", &TMCommentsDetailModel::user_type},
      {"vip", &TMCommentsDetailModel::vip},
      {"top_index", &TMCommentsDetailModel::top_index},
      {"reply_data", &TMCommentsDetailModel::reply_data},
      {"user_lv_title", &TMCommentsDetailModel::user_lv_title},
      {"user_title", &TMCommentsDetailModel::user_title},
  };
  return fields;
}

}  // namespace

std::shared_ptr<TMCommentsDetailModel> TMCommentsDetailModel::initWithDic(const foundation::Value& item) {
  auto model = std::make_shared<TMCommentsDetailModel>();
  model->fillFromDic(item);
  return model;
}

void TMCommentsDetailModel::fillFromDic(const foundation::Value& item) {
  setValuesForKeysWithDictionary(item);
  // Decodes only if this item brought a content. Otherwise a second fill without that key would
  // decode the stored text again: "%2541" becomes "%41" the first time and would become "A" the
  // second.
  const foundation::Value* value = foundation::find(item, "content");
  if (value != nullptr && !value->is_null()) {
    // A text that cannot be decoded (a bare "%") is shown as it came.
    content = foundation::text::percentDecode(content).value_or(content);
  }
}

void TMCommentsDetailModel::setValuesForKeysWithDictionary(const foundation::Value& item) {
  tmCommentsDetailModelFields().fill(*this, item);
}

// Writes content as it now stands, so after initWithDic it comes out decoded.
foundation::Value TMCommentsDetailModel::dictionary() const {
  return tmCommentsDetailModelFields().dictionary(*this);
}

std::string TMCommentsDetailModel::mainCommentStr() const {
  // With target_username "Ann" and content "hi" this gives "对 Ann 说：hi". A stored text wins even
  // when it is empty, and later changes to the fields no longer show.
  return _mainCommentStr.value_or("对 " + target_username + " 说：" + content);
}

void TMCommentsDetailModel::setMainCommentStr(const std::string& text) { _mainCommentStr = text; }

double TMCommentsDetailModel::maxWidth() const {
  // On a screen 375 points wide the default is 351.
  return _maxWidth.value_or(ui::Screen::mainScreen().bounds().width() - 24);
}

void TMCommentsDetailModel::setMaxWidth(double maxWidth) { _maxWidth = maxWidth; }

// Holds a value of 0 rather than being empty, so has_value() is true for callers.
std::optional<double> TMCommentsDetailModel::replyMaxWidth() const { return 0.0; }
