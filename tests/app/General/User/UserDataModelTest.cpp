/*
 * Checks the user record from the login reply through key access, archiving and observation. A
 * reply is parsed into a Value and copied field by field into the model, which keeps simple fields
 * as text and the city as a list. Unknown keys are dropped on the way in, and the archive test
 * shows that they do not reach the stored bytes either.
 */
#include "app/General/User/UserDataModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/KeyedArchive.h"

using foundation::Value;

namespace {

// Mixes numbers and text on purpose, as userid and sex show. The keys coin and token have no field
// in the model, so they test what is left out.
Value loginData() {
  return Value::parse(R"({
    "userid": 101, "username": "小明", "account": "reader1@brimel.test", "mobile": "13800000101",
    "head": "http://img/avatar/101.png", "nick_tag": 0, "sex": "1", "exp_lv_id": 3,
    "city": [{"class_id": "1", "class_name": "北京"}, {"class_id": "2", "class_name": "朝阳"}],
    "coin": "500", "token": "not kept"
  })");
}

TEST(UserDataModelTest, FillsEveryKnownKeyFromTheLoginReplyAndIgnoresTheRest) {
  auto model = UserDataModel::modelWithDictionary(loginData());

  EXPECT_EQ(model->userid(), "101");  // a number arrives as text
  EXPECT_EQ(model->username(), "小明");
  EXPECT_EQ(model->account(), "reader1@brimel.test");
  EXPECT_EQ(model->mobile(), "13800000101");
  EXPECT_EQ(model->head(), "http://img/avatar/101.png");
  EXPECT_EQ(model->nick_tag(), "0");
  EXPECT_EQ(model->exp_lv_id(), "3");
  ASSERT_EQ(model->city().size(), 2u);
  EXPECT_EQ(foundation::stringValue(model->city()[1], "class_name"), "朝阳");
  EXPECT_TRUE(model->valueForKey("token").is_null());
  EXPECT_FALSE(model->dictionaryRepresentation().contains("coin"));
}

// The return value tells whether the key is known, and an unknown key stores nothing. The number 1
// is read back as the text "1", and a cleared field reads as empty text.
TEST(UserDataModelTest, KeyValueCodingSetsReadsAndClearsFields) {
  auto model = UserDataModel::modelWithDictionary(loginData());

  EXPECT_TRUE(model->setValueForKey("username", "新昵称"));
  EXPECT_TRUE(model->setValueForKey("nick_tag", 1));
  EXPECT_TRUE(model->setValueForKey("mobile", Value()));  // null clears
  EXPECT_FALSE(model->setValueForKey("password", "secret"));

  EXPECT_EQ(model->valueForKey("username"), "新昵称");
  EXPECT_EQ(model->nick_tag(), "1");
  EXPECT_EQ(model->mobile(), "");
  EXPECT_TRUE(model->valueForKey("password").is_null());
}

TEST(UserDataModelTest, ArchiveKeepsEveryFieldAndNothingElse) {
  auto model = UserDataModel::modelWithDictionary(loginData());

  const auto bytes = foundation::KeyedArchive::archivedData(*model);
  ASSERT_TRUE(bytes.has_value());
  auto again = foundation::KeyedArchive::unarchiveFromData<UserDataModel>(*bytes);

  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->dictionaryRepresentation(), model->dictionaryRepresentation());
  // Searches the raw bytes for the token's value, which would reveal a dropped key that comparing
  // the two models cannot show.
  EXPECT_EQ(bytes->find("not kept"), std::string::npos);
}

// A city that was not set must come back as null, not as an empty list.
TEST(UserDataModelTest, ArchiveWithoutACityReadsBackWithoutOne) {
  auto model = UserDataModel::create();
  model->setUserid("7");

  auto again =
      foundation::KeyedArchive::unarchiveFromData<UserDataModel>(*foundation::KeyedArchive::archivedData(*model));

  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->userid(), "7");
  EXPECT_TRUE(again->city().is_null());
}

TEST(UserDataModelTest, UseridObserversHearEverySet) {
  auto model = UserDataModel::create();
  std::vector<std::string> changes;
  auto subscription = model->observeUserid(
      [&](const std::string& oldValue, const std::string& newValue) { changes.push_back(oldValue + ">" + newValue); });

  // The plain setter, key access and a whole dictionary all notify. The second call sets the same
  // value, now as a number, and is still reported as "5>5".
  model->setUserid("5");
  model->setValueForKey("userid", 5);
  model->setValuesForKeysWithDictionary(Value::parse(R"({"userid": "6"})"));

  EXPECT_EQ(changes, (std::vector<std::string>{">5", "5>5", "5>6"}));
}

}  // namespace
