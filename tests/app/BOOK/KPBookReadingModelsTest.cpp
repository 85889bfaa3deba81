/*
 * Feeds JSON replies to the chapter and page models and checks the fields the reader takes from
 * them. The chapter cases go from the defaults of a new chapter, through a locked reply, to the
 * flag for automatic unlocking; the page case covers picture sizes sent as text.
 */
#include <gtest/gtest.h>

#include "app/BOOK/KPBookReadingChpaterModel.h"
#include "app/BOOK/KPBookReadingPageModel.h"

namespace {

using foundation::Value;

TEST(KPBookReadingChpaterModelTest, ANewChapterIsLockedWithNoTimeLeft) {
  auto chapter = KPBookReadingChpaterModel::create();
  EXPECT_EQ(chapter->lockStatus(), 1u);
  EXPECT_EQ(chapter->interval(), "0");
  EXPECT_FALSE(chapter->pages().has_value());
  EXPECT_FALSE(chapter->isDownload());
  EXPECT_FALSE(chapter->autoUnlock());
  EXPECT_EQ(chapter->price(), "");
}

TEST(KPBookReadingChpaterModelTest, ALockedReplyFillsThePriceFields) {
  auto chapter = KPBookReadingChpaterModel::create();
  // Set to 3 first, so that the 1 read below must come from the reply and not from a new chapter's
  // default.
  chapter->setLockStatus(3);
  chapter->takeLockedReply(Value::parse(
      R"({"charge_end": 1000, "cur_tt": "400", "price": "30", "coin": 120, "discount": "0.8", "is_auto": 1})"));
  // The time left is charge_end minus cur_tt, 1000 - 400 = 600, kept as text with six decimals.
  // One arrives as a number and the other as a string, so both forms have to be read.
  EXPECT_EQ(chapter->interval(), "600.000000");
  EXPECT_EQ(chapter->lockStatus(), 1u);
  EXPECT_EQ(chapter->price(), "30");
  EXPECT_EQ(chapter->coin(), "120");
  EXPECT_EQ(chapter->discount(), "0.8");
  EXPECT_FALSE(chapter->autoUnlock());
}

TEST(KPBookReadingChpaterModelTest, AutoUnlockIsOfferedUnlessIsAutoReadsTrue) {
  struct Case {
    const char* popData;
    bool autoUnlock;
  };
  // The flag is the reverse of is_auto: 1, "1", "true" and "Yes" give false, while 0, "0", an
  // empty string and a missing key give true.
  const Case cases[] = {
      {R"({"is_auto": 1})", false},      {R"({"is_auto": "1"})", false}, {R"({"is_auto": "true"})", false},
      {R"({"is_auto": "Yes"})", false},  {R"({"is_auto": 0})", true},    {R"({"is_auto": "0"})", true},
      {R"({"is_auto": ""})", true},      {R"({})", true},
  };
  for (const Case& item : cases) {
    auto chapter = KPBookReadingChpaterModel::create();
    chapter->takeLockedReply(Value::parse(item.popData));
    EXPECT_EQ(chapter->autoUnlock(), item.autoUnlock) << item.popData;
  }
}

TEST(KPBookReadingPageModelTest, PageItemsGiveTheirSizesInSinglePrecision) {
  auto page = KPBookReadingPageModel::modelWithPageItem(
      Value::parse(R"({"image": "page/1/1.jpg", "id": 77, "width": "750", "height": "1334.5", "page": 3})"));
  EXPECT_EQ(page->uri, "page/1/1.jpg");
  EXPECT_EQ(page->imageID, "77");
  EXPECT_EQ(page->pageIndex, "3");
  EXPECT_DOUBLE_EQ(page->originSize.width, 750);
  // 1334.5 has an exact single precision form, so comparing it as a double holds.
  EXPECT_DOUBLE_EQ(page->originSize.height, 1334.5);
}

}  // namespace
