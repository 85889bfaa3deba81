/*
 * Checks the generated chapter text for repeatable output, a bounded length and the place of title
 * and pictures. A chapter is a list of items whose "type" tells title (2), text (0) and picture
 * (1) apart. The seed comes from the chapter id, so equal ids give equal text.
 */
#include "tools/devserver/NovelChapterText.h"

#include <gtest/gtest.h>

#include "platform/foundation/Text.h"

namespace {

using devserver::NovelChapterText;

// Sums the type 0 items only, so the title and picture paths do not count towards the length.
std::size_t novelTextLength(const foundation::Value& items) {
  std::size_t length = 0;
  for (const auto& entry : items) {
    if (foundation::intValue(entry, "type") == 0) length += foundation::text::utf16Length(foundation::stringValue(entry, "value"));
  }
  return length;
}

TEST(NovelChapterTextTest, ChaptersAreTheSameOnEveryRunAndOfARealisticLength) {
  for (const char* chapter : {"5001002", "5001007", "6002001"}) {
    SCOPED_TRACE(chapter);
    const auto seed = NovelChapterText::seedOf(chapter);
    const auto items = NovelChapterText::chapterItems("第一章", seed, {});
    EXPECT_EQ(items, NovelChapterText::chapterItems("第一章", seed, {}));
    EXPECT_GE(novelTextLength(items), 3000u);
    EXPECT_LE(novelTextLength(items), 6000u + 400);  // the last paragraph may run over
    EXPECT_EQ(foundation::intValue(items[0], "type"), 2);
    EXPECT_EQ(foundation::stringValue(items[0], "value"), "第一章");
  }
  EXPECT_NE(NovelChapterText::chapterItems("章", NovelChapterText::seedOf("1"), {}),
            NovelChapterText::chapterItems("章", NovelChapterText::seedOf("2"), {}));
}

TEST(NovelChapterTextTest, PicturesSitInsideTheTextAndTheLastEndsTheChapter) {
  // The last picture given closes the chapter and the other goes inside, so the order of the list
  // decides, not the file names.
  const auto items = NovelChapterText::chapterItems("章", 42, {"images/a_2.jpg", "images/a_1.jpg"});
  ASSERT_GT(items.size(), 4u);
  EXPECT_EQ(items.back(), (foundation::Value{{"type", 1}, {"value", "images/a_1.jpg"}}));
  std::size_t inside = 0;
  // Leaving out the title and the closing picture also keeps both neighbours of index within the
  // list.
  for (std::size_t index = 1; index + 1 < items.size(); ++index) {
    if (foundation::intValue(items[index], "type") != 1) continue;
    ++inside;
    EXPECT_EQ(foundation::stringValue(items[index], "value"), "images/a_2.jpg");
    EXPECT_EQ(foundation::intValue(items[index - 1], "type"), 0);
    EXPECT_EQ(foundation::intValue(items[index + 1], "type"), 0);
  }
  EXPECT_EQ(inside, 1u);
}

}  // namespace
