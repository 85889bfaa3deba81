/*
 * Reads and writes the record's fields through one key table, so the login reply, key-value access
 * and the archive agree on names. A dictionary passes through setValuesForKeysWithDictionary to
 * setValueForKey, which hands the user id and the city to their setters and assigns the other
 * fields directly. Those setters matter: setUserid notifies observers and setCity reduces its
 * input to the archived shape. Archiving and restoring walk the same table, so a text field added
 * there is covered by both.
 */
#include "app/General/User/UserDataModel.h"

#include <utility>

namespace {

constexpr const char* kUseridKey = "userid";
constexpr const char* kCityKey = "city";

// The regions of a city list: each element's "class_id" and "class_name" as text.
foundation::Value regionsOf(const foundation::Value& city) {
  // Null, not an empty list, marks a missing city; encodeWithCoder relies on the difference, since
  // an empty array is still archived.
  if (!city.is_array()) return foundation::Value();
  foundation::Value regions = foundation::Value::array();
  for (const foundation::Value& region : city) {
    regions.push_back({{"class_id", foundation::stringValue(region, "class_id")},
                       {"class_name", foundation::stringValue(region, "class_name")}});
  }
  return regions;
}

}  // namespace

std::shared_ptr<UserDataModel> UserDataModel::modelWithDictionary(const Value& dictionary) {
  auto model = create();
  model->setValuesForKeysWithDictionary(dictionary);
  return model;
}

const std::vector<std::string>& UserDataModel::keys() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all{kUseridKey};
    // The user id stands ahead of these fields, so setting from a dictionary notifies observers
    // before the other fields are updated.
    for (const auto& field : textFields()) all.emplace_back(field.key);
    all.emplace_back(kCityKey);
    return all;
  }();
  return names;
}

const std::vector<UserDataModel::TextField>& UserDataModel::textFields() {
  static const std::vector<TextField> fields{
      {"username", &UserDataModel::_username},  {"account", &UserDataModel::_account},
      {"mobile", &UserDataModel::_mobile},      {"head", &UserDataModel::_head},
      {"nick_tag", &UserDataModel::_nick_tag},  {"sex", &UserDataModel::_sex},
      {"exp_lv_id", &UserDataModel::_exp_lv_id}};
  return fields;
}

void UserDataModel::setUserid(std::string userid) {
  // The member already holds the new id when observers run; the exchange keeps the old one for
  // them.
  std::string oldUserid = std::exchange(_userid, std::move(userid));
  _useridObservers.notify(oldUserid, _userid);
}

void UserDataModel::setCity(const Value& city) { _city = regionsOf(city); }

bool UserDataModel::setValueForKey(std::string_view key, const Value& value) {
  if (key == kUseridKey) {
    setUserid(foundation::stringValue(value));
    return true;
  }
  if (key == kCityKey) {
    setCity(value);
    return true;
  }
  for (const auto& field : textFields()) {
    if (key == field.key) {
      this->*field.member = foundation::stringValue(value);
      return true;
    }
  }
  return false;
}

UserDataModel::Value UserDataModel::valueForKey(std::string_view key) const {
  if (key == kUseridKey) return _userid;
  if (key == kCityKey) return _city;
  for (const auto& field : textFields()) {
    if (key == field.key) return this->*field.member;
  }
  return Value();
}

void UserDataModel::setValuesForKeysWithDictionary(const Value& dictionary) {
  if (!dictionary.is_object()) return;
  for (const auto& key : keys()) {
    // A key missing from the dictionary leaves its field as it was, so a partial dictionary
    // updates the record in place.
    if (const Value* value = foundation::find(dictionary, key)) setValueForKey(key, *value);
  }
}

UserDataModel::Value UserDataModel::dictionaryRepresentation() const {
  Value dictionary = Value::object();
  for (const auto& key : keys()) dictionary[key] = valueForKey(key);
  return dictionary;
}

void UserDataModel::encodeWithCoder(foundation::ArchiveWriter& coder) const {
  coder.encodeString(kUseridKey, _userid);
  for (const auto& field : textFields()) coder.encodeString(field.key, this->*field.member);
  if (_city.is_array()) coder.encodeValue(kCityKey, _city);
}

void UserDataModel::initWithCoder(const foundation::ArchiveReader& coder) {
  setUserid(coder.decodeString(kUseridKey));
  for (const auto& field : textFields()) this->*field.member = coder.decodeString(field.key);
  // Passing through setCity applies the region shape to archived data too.
  setCity(coder.decodeValue(kCityKey));
}
