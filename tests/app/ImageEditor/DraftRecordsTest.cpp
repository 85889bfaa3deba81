/*
 * Checks the keyed form in which an edit page, its panels and its bubbles are stored in a draft. A
 * page is either archived to bytes and read back, or turned into a record whose keys are inspected
 * or altered before a page is made from it. The key spellings are part of the stored format, so
 * the tests pin them exactly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/ImageEditor/Model/DialogViewModel.h"
#include "app/ImageEditor/Model/EditViewCacheModel.h"
#include "app/ImageEditor/Model/StoryBoardCacheModel.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

namespace {

using foundation::ArchiveReader;
using foundation::KeyedArchive;
using foundation::Value;

// Sends a model through the real byte form and not just through a record, so losses of precision
// show up. The result is null when the bytes cannot be read as a page, which callers check first.
std::shared_ptr<EditViewCacheModel> readBack(const EditViewCacheModel& model) {
  const auto bytes = KeyedArchive::archivedData(model);
  EXPECT_TRUE(bytes.has_value());
  return KeyedArchive::unarchiveFromData<EditViewCacheModel>(*bytes);
}

// Fills a page with one panel and one bubble. The values are mostly non-zero and differ between
// fields, so a field that was dropped or swapped would show when the page is read back.
std::shared_ptr<EditViewCacheModel> storyBoardPage() {
  auto page = std::make_shared<EditViewCacheModel>();
  page->storyBoardStyleIndex = 2;
  auto panel = std::make_shared<StoryBoardCacheModel>();
  panel->contentOffset = {12, 34};
  panel->contentSize = {300, 400};
  panel->imageViewFrame = {0, 0, 300, 400};
  panel->scale = 1.3;
  panel->contentInset = {1, 2, 3, 4};
  panel->image = graphics::Image::solidColor(graphics::Color::hex(0x336699), {20, 10}, 2);
  page->storyBoardArray.push_back(panel);
  auto bubble = std::make_shared<DialogViewModel>();
  bubble->index = 3;
  bubble->text = "你好";
  bubble->fontSize = 27;
  bubble->scale = 0.7;
  bubble->arg = 0.5;
  bubble->center = {100, 120};
  page->dialogArray.push_back(bubble);
  return page;
}

TEST(DraftRecordsTest, AStoryBoardPageComesBackWithEveryFieldAndFloat32Values) {
  const auto again = readBack(*storyBoardPage());
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->isStoryBoardPage());
  EXPECT_EQ(again->storyBoardStyleIndex, 2);
  ASSERT_EQ(again->storyBoardArray.size(), 1u);
  const auto& panel = *again->storyBoardArray[0];
  EXPECT_EQ(panel.contentOffset, (foundation::Point{12, 34}));
  EXPECT_EQ(panel.contentSize, (foundation::Size{300, 400}));
  EXPECT_EQ(panel.contentInset, (foundation::EdgeInsets{1, 2, 3, 4}));
  // Zoom scales are kept as 32-bit floats.
  EXPECT_EQ(panel.scale, static_cast<double>(1.3f));
  // 1.3 has no exact binary form. As a 32-bit float widened again it is about 1.29999995, so it
  // differs from the double 1.3, and a switch to 64-bit storage would fail here. The bubble's arg
  // of 0.5 is exact in both and cannot show the difference.
  EXPECT_NE(panel.scale, 1.3);
  ASSERT_TRUE(panel.image);
  EXPECT_EQ(panel.image->size(), (foundation::Size{20, 10}));
  ASSERT_EQ(again->dialogArray.size(), 1u);
  const auto& bubble = *again->dialogArray[0];
  EXPECT_EQ(bubble.index, 3);
  EXPECT_EQ(bubble.text, "你好");
  EXPECT_EQ(bubble.fontSize, 27);
  EXPECT_EQ(bubble.scale, static_cast<double>(0.7f));
  EXPECT_EQ(bubble.arg, static_cast<double>(0.5f));
  EXPECT_EQ(bubble.center, (foundation::Point{100, 120}));
}

TEST(DraftRecordsTest, PagesAreWrittenUnderTheKeysEveryDraftUses) {
  const Value record = KeyedArchive::Writer::recordOf(*storyBoardPage());
  // Two of these keys look like typing errors but must stay as they are: "Conten" lacks its t, and
  // "storyBoardArray " ends in a space. Correcting either in the model would make existing drafts
  // lose that field.
  for (const char* key : {"zivovViewContenOffset", "zivovViewContentZoomScale", "zivovViewImageViewframe",
                          "zivovViewContentFrame", "dialogArray", "storyBoardArray ", "storyBoardStyleIndex"}) {
    EXPECT_TRUE(record.contains(key)) << key;
  }
  EXPECT_FALSE(record.contains("storyBoardArray"));
  const Value& panel = record["storyBoardArray "][0];
  for (const char* key : {"storyBoardContentOffset", "storyBoardContentSize", "storyBoardImage",
                          "storyBoardImageViewFrame", "storyBoardScale", "storyBoardContentInset"}) {
    EXPECT_TRUE(panel.contains(key)) << key;
  }
  const Value& bubble = record["dialogArray"][0];
  for (const char* key : {"dialogViewIndex", "dialogViewText", "dialogViewFontSize", "dialogViewScale",
                          "dialogViewLabelArg", "dialogViewCenter"}) {
    EXPECT_TRUE(bubble.contains(key)) << key;
  }
}

TEST(DraftRecordsTest, KeysAreMatchedExactly) {
  Value record = KeyedArchive::Writer::recordOf(*storyBoardPage());
  // Moves the panels and the offset to the tidier spellings and removes the stored ones. The
  // reader ignores the new keys, so the page has no panels and its offset stays {0, 0} instead of
  // {5, 6}.
  record["storyBoardArray"] = record["storyBoardArray "];
  record.erase("storyBoardArray ");
  record["zivovViewContentOffset"] = "{5, 6}";
  record.erase("zivovViewContenOffset");
  auto page = KeyedArchive::make<EditViewCacheModel>(ArchiveReader(record));
  EXPECT_TRUE(page->storyBoardArray.empty());
  EXPECT_FALSE(page->isStoryBoardPage());
  EXPECT_EQ(page->zivovViewContentOffset, (foundation::Point{0, 0}));
}

TEST(DraftRecordsTest, AnEmptyPanelListMakesASinglePicturePageWhateverItsTemplate) {
  EditViewCacheModel page;
  // The kind of page follows from the panel list alone. A style index of 4 without panels still
  // reads back as a single-picture page.
  page.storyBoardStyleIndex = 4;
  page.zivovViewContentZoomScale = 2.2;
  const auto again = readBack(page);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->isStoryBoardPage());
  EXPECT_EQ(again->zivovViewContentZoomScale, static_cast<double>(2.2f));
  EXPECT_FALSE(again->zivovViewImage);
}

TEST(DraftRecordsTest, MissingKeysReadAsZero) {
  // An empty record stands for a draft in which none of the keys were written. Reading it gives
  // zeros and empty lists, not a failure.
  auto page = KeyedArchive::make<EditViewCacheModel>(ArchiveReader(Value::object()));
  EXPECT_EQ(page->storyBoardStyleIndex, 0);
  EXPECT_TRUE(page->dialogArray.empty());
  EXPECT_EQ(page->zivovViewContentZoomScale, 0);
}

}  // namespace
