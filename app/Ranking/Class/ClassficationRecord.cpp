/*
 * Copies the known keys of a dictionary into the record's optional text fields, using one table
 * that pairs each key with a pointer to its member. Supporting another key takes a field in the
 * class and a row in this table.
 */
#include "app/Ranking/Class/ClassficationRecord.h"

#include <utility>

using foundation::Value;

void ClassficationRecord::setValuesForKeysWithDictionary(const Value& dic) {
  // A value that is no object leaves every field as it was.
  if (!dic.is_object()) return;
  const std::pair<const char*, Text ClassficationRecord::*> fields[] = {
      {"author", &ClassficationRecord::author},
      {"bookid", &ClassficationRecord::bookid},
      {"catid", &ClassficationRecord::catid},
      {"description", &ClassficationRecord::descriptionStr},
      {"gx_type", &ClassficationRecord::gx_type},
      {"help", &ClassficationRecord::help},
      {"rank_id", &ClassficationRecord::rank_id},
      {"status_bz", &ClassficationRecord::status_bz},
      {"thumb", &ClassficationRecord::thumb},
      {"thumb_big", &ClassficationRecord::thumb_big},
      {"title", &ClassficationRecord::title},
      {"typeid", &ClassficationRecord::typeidStr},
      {"update_chapter_name", &ClassficationRecord::update_chapter_name},
      {"updatetime", &ClassficationRecord::updatetime},
      {"view_type", &ClassficationRecord::view_type},
      {"views", &ClassficationRecord::views},
  };
  for (const auto& [key, field] : fields) {
    const auto found = dic.find(key);
    // A missing key keeps the field's present value, so filling a record twice merges the two
    // dictionaries; a key that is present but null resets its field to nullopt.
    if (found == dic.end()) continue;
    this->*field = found->is_null() ? Text() : Text(foundation::stringValue(*found));
  }
}
