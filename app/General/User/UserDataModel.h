// The logged-in user's record, filled from the login reply by key and kept
// in the user archive.
//
// Every field can be read and set by its key ("userid", "username",
// "account", "mobile", "head", "nick_tag", "city", "sex", "exp_lv_id");
// keys the record does not know are ignored. Observers of the user id hear
// every set of it, also when the value stays the same.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/ObserverList.h"
#include "platform/foundation/Value.h"

class UserDataModel : public foundation::KeyedArchive::Codable {
 public:
  using Value = foundation::Value;
  using UseridObserver = std::function<void(const std::string& oldUserid, const std::string& newUserid)>;

  static std::shared_ptr<UserDataModel> create() { return std::make_shared<UserDataModel>(); }
  // A record filled from the "data" dictionary of a login reply.
  static std::shared_ptr<UserDataModel> modelWithDictionary(const Value& dictionary);
  // Every key the record keeps, in a fixed order.
  static const std::vector<std::string>& keys();

  const std::string& userid() const { return _userid; }
  void setUserid(std::string userid);
  const std::string& username() const { return _username; }
  void setUsername(std::string username) { _username = std::move(username); }
  // The login account: a phone number, or an e-mail once one is bound.
  const std::string& account() const { return _account; }
  void setAccount(std::string account) { _account = std::move(account); }
  // The bound phone number; empty when none is bound.
  const std::string& mobile() const { return _mobile; }
  void setMobile(std::string mobile) { _mobile = std::move(mobile); }
  // The avatar's address.
  const std::string& head() const { return _head; }
  void setHead(std::string head) { _head = std::move(head); }
  // "0" while the nickname was never changed, "1" after the one change.
  const std::string& nick_tag() const { return _nick_tag; }
  void setNick_tag(std::string tag) { _nick_tag = std::move(tag); }
  // Province and city: [{"class_id", "class_name"}, {"class_id", "class_name"}],
  // kept in that shape: each element of a list becomes a region of those two
  // texts (empty for what the element does not hold), so the record can
  // always be archived; anything but a list is no city (null).
  const Value& city() const { return _city; }
  void setCity(const Value& city);
  const std::string& sex() const { return _sex; }
  void setSex(std::string sex) { _sex = std::move(sex); }
  // The level id as text.
  const std::string& exp_lv_id() const { return _exp_lv_id; }
  void setExp_lv_id(std::string level) { _exp_lv_id = std::move(level); }

  // Key-value access: numbers and texts convert as the field asks; a null
  // clears the field. False for a key the record does not keep.
  bool setValueForKey(std::string_view key, const Value& value);
  // The field's value, or null for a key the record does not keep.
  Value valueForKey(std::string_view key) const;
  // Sets every known key of the dictionary; others are ignored.
  void setValuesForKeysWithDictionary(const Value& dictionary);
  // Every field under its key.
  Value dictionaryRepresentation() const;

  [[nodiscard]] foundation::Subscription observeUserid(UseridObserver observer) {
    return _useridObservers.add(std::move(observer));
  }

  void encodeWithCoder(foundation::ArchiveWriter& coder) const override;
  void initWithCoder(const foundation::ArchiveReader& coder) override;

 private:
  struct TextField {
    const char* key;
    std::string UserDataModel::*member;
  };
  // The text fields but the user id, by key.
  static const std::vector<TextField>& textFields();

  std::string _userid;
  std::string _username;
  std::string _account;
  std::string _mobile;
  std::string _head;
  std::string _nick_tag;
  Value _city;
  std::string _sex;
  std::string _exp_lv_id;
  foundation::ObserverList<const std::string&, const std::string&> _useridObservers;
};
