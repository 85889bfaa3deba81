/*
 * Checks how a bookcase entry turns loosely typed values into the text fields it stores, and how
 * it works out from two stored times whether there is an update. The tests go from single keys to
 * whole dictionaries, then to the direct view type setter and the update state.
 */
#include "app/ThirdPart/BookCaseItem.h"

#include <gtest/gtest.h>

using foundation::Value;

namespace {

TEST(BookCaseItemTest, SettingByKeyStoresTheTextForm) {
  struct Case {
    const char* key;
    Value value;
    // A pointer to member, so one loop can check a different field in each case.
    std::string BookCaseItem::*field;
    std::string stored;
  };
  const Case cases[] = {
      {"updatetime", Value(3), &BookCaseItem::updatetime, "3"},
      {"title", Value(nullptr), &BookCaseItem::title, "(null)"},
      {"title", Value("漫画 \"x\""), &BookCaseItem::title, "漫画 \"x\""},
      {"hit_time", Value(2.5), &BookCaseItem::hit_time, "2.5"},
      {"view_type", Value(1), &BookCaseItem::view_type, "1"},
      {"id", Value(77), &BookCaseItem::ID, "77"},
      {"work_id", Value("w9"), &BookCaseItem::ID, "w9"},
      {"typeid", Value(4), &BookCaseItem::typeId, "4"},
      {"bpush", Value(true), &BookCaseItem::bpush, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A new item for each case, so that a value left by the previous one cannot make a check pass.
    BookCaseItem item;
    item.setValueForKey(c.key, c.value);
    EXPECT_EQ(item.*c.field, c.stored);
  }
}

TEST(BookCaseItemTest, DictionariesFillKnownKeysAndIgnoreTheRest) {
  BookCaseItem item;
  item.setValuesForKeysWithDictionary(
      Value({{"bid", 12}, {"id", "1"}, {"work_id", "2"}, {"label", "x"}, {"views", 9}, {"thumb", "t"}}));
  EXPECT_EQ(item.bid, "12");
  // Both "id" and "work_id" are stored in ID; when a dictionary holds both, the value of "work_id"
  // is the one that stays.
  EXPECT_EQ(item.ID, "2");
  EXPECT_EQ(item.thumb, "t");
  EXPECT_EQ(item.valueForKey("label"), "");
  EXPECT_EQ(item.editState, 0u);
  EXPECT_FALSE(item.isSelect);
}

TEST(BookCaseItemTest, ViewTypeSetDirectlyReadsANumberAsItsText) {
  BookCaseItem item;
  item.setView_type(Value(1));
  EXPECT_EQ(item.view_type, "1");
  item.setView_type(Value("1"));
  EXPECT_EQ(item.view_type, "1");
  item.setView_type(Value(0));
  EXPECT_EQ(item.view_type, "0");
  item.setView_type(Value());
  EXPECT_EQ(item.view_type, "0") << "no view type is the paged comic's";
}

TEST(BookCaseItemTest, UpdateStateComparesTheTimesAsNumbers) {
  struct Case {
    std::string updatetime, hitTime;
    bool updated;
  };
  // "1000" against "999" is the case that text comparison would get wrong, since "1" sorts before
  // "9". Equal times mean no update, and so does an empty time on either side, whereas the text
  // "(null)" as hit time still gives one.
  const Case cases[] = {
      {"200", "100", true},  {"100", "100", false}, {"200", "", false},
      {"", "100", false},    {"200", "(null)", true}, {"1000", "999", true},
      {"99.5", "99.25", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.updatetime + " vs " + c.hitTime);
    BookCaseItem item;
    item.updatetime = c.updatetime;
    item.hit_time = c.hitTime;
    // Set to the opposite of the expected result, so the check fails if the flag is ever read.
    item.setUpdatestate(!c.updated);  // a stored flag is not consulted
    EXPECT_EQ(item.updatestate(), c.updated);
  }
}

}  // namespace
