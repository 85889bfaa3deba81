/*
 * Reads a user's home page out of loosely typed reply data in two stages. The shape is checked
 * first, so a reply that does not fit yields nullopt and never a half-filled model; only then are
 * the fields and lists copied.
 */
#include "app/My/Personal/PersonalModel.h"

using foundation::Value;

std::optional<PersonalModel> PersonalModel::fromReplyData(const Value& data) {
  const Value* object = nullptr;
  if (data.is_object()) object = &data;
  // An empty list leaves the pointer null and is refused below.
  if (data.is_array() && !data.empty() && data[0].is_object()) object = &data[0];
  if (!object) return std::nullopt;
  const Value* nickname = foundation::find(*object, "nickname");
  if (!nickname || !(nickname->is_string() || nickname->is_number())) return std::nullopt;
  // The order sets the index in dataArray: "game" is 0 and "favoriteF" is 3.
  const char* const keys[kListCount] = {"game", "fiction", "favoriteG", "favoriteF"};
  for (const char* key : keys) {
    const Value* list = foundation::find(*object, key);
    // A missing or null list passes; text or an object in its place does not.
    if (list && !list->is_null() && !list->is_array()) return std::nullopt;
  }
  PersonalModel model;
  model.nickname = foundation::stringValue(*object, "nickname");
  model.head = foundation::stringValue(*object, "head");
  model.is_concern = foundation::stringValue(*object, "is_concern");
  model.exp_lv_id = foundation::stringValue(foundation::dictValue(*object, "user_lv_title"), "exp_lv_id");
  for (std::size_t list = 0; list < kListCount; ++list) {
    for (const Value& entry : foundation::arrayValue(*object, keys[list])) {
      model.dataArray[list].push_back({{"bookid", foundation::stringValue(entry, "bookid")},
                                       {"title", foundation::stringValue(entry, "title")},
                                       {"thumb", foundation::stringValue(entry, "thumb")},
                                       {"view_type", foundation::stringValue(entry, "view_type")}});
    }
  }
  return model;
}
