/*
 * Copies a book record into the model through a table that pairs each key with the address of its
 * field, so a new field needs one more row there.
 */
#include "app/nvDetail/NovelInfoModel.h"

#include <utility>

namespace {

// A missing key leaves the field as it was, while an explicit null clears it. Applying a second,
// partial record therefore merges into the first instead of replacing it.
void novelInfoTake(const foundation::Value& dictionary, std::string_view key, std::optional<std::string>& field) {
  const foundation::Value* value = foundation::find(dictionary, key);
  if (!value) return;
  if (value->is_null()) {
    field.reset();
  } else {
    field = foundation::stringValue(*value);
  }
}

}  // namespace

void NovelInfoModel::setValuesForKeysWithDictionary(const foundation::Value& dictionary) {
  const std::pair<std::string_view, std::optional<std::string>*> fields[] = {
      {"bookid", &bookid},
      {"title", &title},
      {"thumb", &thumb},
      {"thumb_big", &thumb_big},
      {"thumb_large", &thumb_large},
      {"description", &descriptionOfMine},
      {"author", &author},
      {"status_bz", &status_bz},
      {"updatetime", &updatetime},
      {"update_chapter_name", &update_chapter_name},
      {"views", &views},
      {"gx_type", &gx_type},
      {"inset_author_name", &inset_author_name},
      {"author_userid", &author_userid},
  };
  for (const auto& [key, field] : fields) novelInfoTake(dictionary, key, *field);
}
