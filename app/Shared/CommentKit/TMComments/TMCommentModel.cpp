/*
 * Turns one comment of a server reply into a record and back, and answers the texts and widths its
 * rows lay out. One static table of keys and fields drives both directions, so a field listed
 * there is read and written alike. initWithDic goes through fillFromDic, which first copies the
 * raw values and then corrects some of them. The face-text getters work from the fields on each
 * call until a setter stores a value, which then wins.
 */
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"

#include "platform/foundation/KeyValueFill.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Screen.h"

namespace {

const foundation::KeyValueFill<TMCommentModel>& tmCommentModelFields() {
  static const foundation::KeyValueFill<TMCommentModel> fields{
      {"cdn", &TMCommentModel::cdn},
      {"bookid", &TMCommentModel::bookid},
      {"chapterid", &TMCommentModel::chapterid},
      {"content", &TMCommentModel::content},
      {"creat_at", &TMCommentModel::creat_at},
      {"floor_id", &TMCommentModel::floor_id},
      {"head", &TMCommentModel::head},
      {"id", &TMCommentModel::ID},
      {"is_reply_del", &TMCommentModel::is_reply_del},
      {"mes_id", &TMCommentModel::mes_id},
      {"reply", &TMCommentModel::reply},
      {"reply_count", &TMCommentModel::reply_count},
      {"user_type", &TMCommentModel::user_type},
      {"userid", &TMCommentModel::userid},
      {"username", &TMCommentModel::username},
      {"vip", &TMCommentModel::vip},
      {"top_index", &TMCommentModel::top_index},
      {"from", &TMCommentModel::from},
      {"support", &TMCommentModel::support},
      {"is_praise", &TMCommentModel::is_praise},
      {"nickname", &TMCommentModel::nickname},
      {"event_time", &TMCommentModel::event_time},
      {"reply_data", &TMCommentModel::reply_data},
      {"user_lv_title", &TMCommentModel::user_lv_title},
      {"user_title", &TMCommentModel::user_title},
      {"chapter_info", &TMCommentModel::chapter_info},
  };
  return fields;
}

// A key that is present and not null.
bool tmCommentModelHasValue(const foundation::Value& item, const char* key) {
  const foundation::Value* value = foundation::find(item, key);
  return value != nullptr && !value->is_null();
}

double tmCommentScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }

}  // namespace

std::shared_ptr<TMCommentModel> TMCommentModel::initWithDic(const foundation::Value& item) {
  auto model = std::make_shared<TMCommentModel>();
  model->fillFromDic(item);
  return model;
}

void TMCommentModel::fillFromDic(const foundation::Value& item) {
  setValuesForKeysWithDictionary(item);
  // The test looks at the item and not at the field, so only a text that has just arrived is
  // decoded. Decoding twice would damage it: "%2541" gives "%41", and a second pass would make
  // that "A".
  if (tmCommentModelHasValue(item, "content")) {
    // A text that cannot be decoded (a bare "%") is shown as it came.
    content = foundation::text::percentDecode(content).value_or(content);
  }
  // Without this test an absent city would leave the bare prefix as the row's text.
  if (tmCommentModelHasValue(item, "from")) {
    from = "来自" + from;
  }
  // A null counts as missing too, so "0" also replaces a field that the fill has just cleared.
  if (!tmCommentModelHasValue(item, "is_praise")) {
    is_praise = "0";
  }
}

void TMCommentModel::setValuesForKeysWithDictionary(const foundation::Value& item) {
  tmCommentModelFields().fill(*this, item);
}

foundation::Value TMCommentModel::dictionary() const { return tmCommentModelFields().dictionary(*this); }

std::string TMCommentModel::mainCommentStr() const { return _mainCommentStr.value_or(content); }

void TMCommentModel::setMainCommentStr(const std::string& text) { _mainCommentStr = text; }

// The 24 is the row's margin of 12 on both sides: on a screen 375 wide the text wraps at 351.
double TMCommentModel::maxWidth() const { return _maxWidth.value_or(tmCommentScreenWidth() - 24); }

void TMCommentModel::setMaxWidth(double maxWidth) { _maxWidth = maxWidth; }

std::optional<std::string> TMCommentModel::replyCommentStr() const {
  // The member is an optional inside an optional. Setting nullopt fills the outer one, so it means
  // "show no quote" and stops the fields below from being used.
  if (_replyCommentStr) {
    return *_replyCommentStr;
  }
  if (foundation::intValue(foundation::Value(mes_id)) < 1 ||
      foundation::intValue(foundation::Value(is_reply_del)) != 0) {
    return std::nullopt;
  }
  // fillFromDic decodes only the record's own content, so the quoted text is still encoded here
  // and is decoded on each call.
  const std::string name = foundation::stringValue(reply_data, "username");
  const std::string sent = foundation::stringValue(reply_data, "content");
  const std::string text = foundation::text::percentDecode(sent).value_or(sent);
  return name + ": " + text;
}

void TMCommentModel::setReplyCommentStr(const std::optional<std::string>& text) { _replyCommentStr = text; }

// Holds a width even when replyCommentStr is empty, so it cannot tell a caller whether there is a
// quote.
std::optional<double> TMCommentModel::replyMaxWidth() const {
  return _replyMaxWidth.value_or(tmCommentScreenWidth() - 48);
}

void TMCommentModel::setReplyMaxWidth(double width) { _replyMaxWidth = width; }
