/*
 * Turns one item of a list reply into a row model, and the model back into the dictionary for its
 * detail page. Both directions share the same optional text fields, where unset is different from
 * an empty string. Reading walks a fixed key list and hands each value found to setValueForKey.
 */
#include "app/Shared/BookLists/NVListModel.h"

#include <array>
#include <utility>

using foundation::Value;

namespace {

// The keys initWithDic looks up. A key added only to the chain in setValueForKey would not be read
// from a reply.
constexpr std::array<const char*, 10> kListModelKeys = {"thumb",   "thumb_big", "title",     "author",
                                                        "description", "bookid", "gx_type", "status_bz",
                                                        "update_chapter_name", "updatetime"};

}  // namespace

std::shared_ptr<NVListModel> NVListModel::initWithDic(const Value& dictionary) {
  auto model = std::make_shared<NVListModel>();
  if (!dictionary.is_object()) return model;
  for (const char* key : kListModelKeys) {
    if (const Value* value = foundation::find(dictionary, key)) model->setValueForKey(key, *value);
  }
  return model;
}

void NVListModel::setValueForKey(std::string_view key, const Value& value) {
  Text text;
  // A null value leaves text unset, so it also clears a field filled earlier.
  if (!value.is_null()) text = foundation::stringValue(value);
  if (key == "thumb") thumb = std::move(text);
  else if (key == "thumb_big") thumb_big = std::move(text);
  else if (key == "title") title = std::move(text);
  else if (key == "author") author = std::move(text);
  else if (key == "description") content = std::move(text);
  else if (key == "bookid") bookid = std::move(text);
  else if (key == "gx_type") gx_type = std::move(text);
  else if (key == "status_bz") status_bz = std::move(text);
  else if (key == "update_chapter_name") update_chapter_name = std::move(text);
  else if (key == "updatetime") updatetime = std::move(text);
}

Value NVListModel::basicInfoDic() const {
  Value info = Value::object();
  // thumb is not passed on, and content goes back under its reply key.
  const std::pair<const char*, const Text*> entries[] = {
      {"thumb_big", &thumb_big}, {"title", &title},         {"author", &author},
      {"description", &content}, {"bookid", &bookid},       {"gx_type", &gx_type},
      {"status_bz", &status_bz}, {"update_chapter_name", &update_chapter_name}, {"updatetime", &updatetime}};
  for (const auto& [key, field] : entries) {
    // Tests presence, not length: a field holding an empty string is still written.
    if (*field) info[key] = **field;
  }
  return info;
}
