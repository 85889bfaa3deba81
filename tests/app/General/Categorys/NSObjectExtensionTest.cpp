/*
 * Checks values attached to objects from outside. A view keeps them in its own userInfo, while
 * other objects get an entry kept elsewhere that goes away with the object. The tests set values
 * through shared pointers, read them back and then count the entries that remain.
 */
#include "app/General/Categorys/NSObjectExtension.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

// A plain type with no userInfo of its own, so its values have to be kept outside the object.
struct Record {
  int id = 0;
};

TEST(NSObjectExtensionTest, ViewsKeepTheValueInTheirOwnUserInfo) {
  auto button = ui::Button::create();
  EXPECT_TRUE(NSObjectExtension::userInfo(button).is_null());
  NSObjectExtension::setUserInfo(button, {{"commentid", "42"}});
  EXPECT_EQ(button->userInfo(), Value({{"commentid", "42"}}));
  // Reading through a pointer to the base type reaches the same value.
  EXPECT_EQ(NSObjectExtension::userInfo(std::shared_ptr<ui::View>(button)), Value({{"commentid", "42"}}));
}

TEST(NSObjectExtensionTest, OtherObjectsCarryBothValuesUntilTheyGo) {
  auto tap = ui::TapGestureRecognizer::create();
  auto record = std::make_shared<Record>();
  NSObjectExtension::setUserInfo(tap, {{"cid", 7}});
  NSObjectExtension::setBaseURL(record, "http://img.example.com/");
  NSObjectExtension::setUserInfo(record, {{"id", 1}});

  EXPECT_EQ(NSObjectExtension::userInfo(tap), Value({{"cid", 7}}));
  EXPECT_TRUE(NSObjectExtension::baseURL(tap).is_null());
  EXPECT_EQ(NSObjectExtension::baseURL(record), "http://img.example.com/");
  EXPECT_EQ(NSObjectExtension::userInfo(record), Value({{"id", 1}}));

  // The record carries two values but counts as one entry, so its end lowers the count by exactly
  // one.
  const std::size_t before = NSObjectExtension::liveEntryCountForTesting();
  record.reset();
  EXPECT_EQ(NSObjectExtension::liveEntryCountForTesting(), before - 1);
  // A new object never sees an old one's values, even at the same address.
  auto another = std::make_shared<Record>();
  EXPECT_TRUE(NSObjectExtension::userInfo(another).is_null());
  EXPECT_TRUE(NSObjectExtension::userInfo(std::shared_ptr<Record>()).is_null());
}

}  // namespace
