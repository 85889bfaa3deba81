/*
 * Turns a theme reply into records. listOfReply checks the reply code and the nested list, then
 * leaves the building to listOfData, which creates each theme by key and puts the block's picture
 * host on it.
 */
#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"

#include "app/Shared/Plaza/Model/PlazaKeyedFields.h"
#include "app/XFR/MHXfrReply.h"

std::shared_ptr<PlazaModelThemeList> PlazaModelThemeList::create(const foundation::Value& dictionary) {
  return createPlazaRecord<PlazaModelThemeList>(dictionary);
}

std::vector<std::shared_ptr<PlazaModelThemeList>> PlazaModelThemeList::listOfData(const foundation::Value& data) {
  std::vector<std::shared_ptr<PlazaModelThemeList>> themes;
  for (const foundation::Value& entry : foundation::arrayValue(data, "data")) {
    auto theme = create(entry);
    // Set after create, so the block's host replaces a "cdn" that the entry itself carried.
    theme->setValueForKey(foundation::Value(foundation::stringValue(data, "cdn")), "cdn");
    themes.push_back(std::move(theme));
  }
  return themes;
}

std::optional<std::vector<std::shared_ptr<PlazaModelThemeList>>> PlazaModelThemeList::listOfReply(
    const foundation::Value& reply) {
  if (!MHXfrReply::isCodeZero(reply)) return std::nullopt;
  const foundation::Value& data = foundation::dictValue(reply, "data");
  // The outer "data" is an object that holds the list under a second "data". Looking for the list
  // here separates a reply without one, which gives no value, from an empty list, which gives an
  // empty vector.
  const foundation::Value* list = foundation::find(data, "data");
  if (!list || !list->is_array()) return std::nullopt;
  return listOfData(data);
}

void PlazaModelThemeList::setValueForKey(const foundation::Value& value, std::string_view key) {
  setPlazaTextField({{"id", &ID},
                     {"cdn", &cdn},
                     {"title", &title},
                     {"thumb", &thumb},
                     {"label_id", &label_id},
                     {"labelname", &labelname},
                     {"create_time", &create_time},
                     {"work_num", &work_num},
                     {"bookid", &bookid},
                     {"book_type", &book_type},
                     {"introduction", &introduction}},
                    key, value);
}
