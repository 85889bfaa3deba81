/*
 * Copies a reply dictionary into a book record through one table that pairs each key with a string
 * member. modelWithDict makes the record, setValuesForKeysWithDictionary walks the entries, and
 * setValue stores each one as text.
 */
#include "app/BOOK/InsterestBookModel.h"

std::shared_ptr<InsterestBookModel> InsterestBookModel::modelWithDict(const foundation::Value& dict) {
  auto model = create();
  model->setValuesForKeysWithDictionary(dict);
  return model;
}

void InsterestBookModel::setValuesForKeysWithDictionary(const foundation::Value& dict) {
  // A value that is not an object leaves every field as it was, so modelWithDict still returns a
  // model, with empty strings.
  if (!dict.is_object()) return;
  for (const auto& [key, value] : dict.items()) setValue(value, key);
}

void InsterestBookModel::setValue(const foundation::Value& value, const std::string& key) {
  struct Field {
    const char* key;
    std::string InsterestBookModel::*member;
  };
  static constexpr Field kFields[] = {
      {"author", &InsterestBookModel::author},
      {"bookid", &InsterestBookModel::bookid},
      {"catid", &InsterestBookModel::catid},
      {"description", &InsterestBookModel::descriptionStr},
      {"gx_type", &InsterestBookModel::gx_type},
      {"help", &InsterestBookModel::help},
      {"status_bz", &InsterestBookModel::status_bz},
      {"thumb", &InsterestBookModel::thumb},
      {"title", &InsterestBookModel::title},
      {"typeid", &InsterestBookModel::typeId},
      {"update_chapter_name", &InsterestBookModel::update_chapter_name},
      {"updatetime", &InsterestBookModel::updatetime},
      {"views", &InsterestBookModel::views},
      {"view_type", &InsterestBookModel::view_type},
  };
  // At most one field is written per call: "typeid" with 3 puts "3" in typeId, and an unlisted key
  // falls out of the loop.
  for (const Field& field : kFields) {
    if (key == field.key) {
      this->*field.member = foundation::stringValue(value);
      return;
    }
  }
}
