// Comment elements decoded into items, and replies turned into a page's items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Barrage/BarrageItem.h"
#include "app/Barrage/KPBarrageChapterModel.h"
#include "app/Barrage/KPBarragePageModel.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

// Each row gives decodeContent one raw value and compares the whole result. Plus signs become
// spaces and percent escapes become UTF-8 bytes, so "a+b%E5%A5%BD" gives "a b好". A broken escape,
// bytes that are not UTF-8, a number and a null all give the empty string, not a partly decoded
// text.
TEST(BarrageItemTest, ContentIsDecodedWithPlusAsSpace) {
  struct Case {
    Value content;
    std::string text;
  };
  const std::vector<Case> cases{
      {"%E4%BD%A0%E5%A5%BD+%21", "你好 !"},
      {"a+b%E5%A5%BD", "a b好"},
      {"plain", "plain"},
      {"100%", ""},        // a malformed escape
      {"%FF%FE", ""},      // not UTF-8
      {12, ""},            // not text
      {Value(), ""},
  };
  for (const auto& [content, text] : cases) {
    EXPECT_EQ(BarrageItem::decodeContent(content), text) << content.dump();
  }
}

// Text with a hash is read as hexadecimal after it; other text is read as decimal, skipping
// leading spaces and stopping at the first other character. Numbers lose their fraction. Whatever
// the source, only the low 32 bits count, which is why "-1" gives 0xffffffff.
TEST(BarrageItemTest, ColourIsReadAsDecimalOrAfterAHashAsHexadecimal) {
  struct Case {
    Value rgb;
    std::uint32_t expected;
  };
  // 16761095 is 255 * 65536 + 193 * 256 + 7, hence 0xffc107 whether it comes as a number or as
  // digits. At the far ends, 1e300 is held to the largest 64-bit integer, whose low 32 bits are
  // all ones, and -1e300 to the smallest, whose low 32 bits are zero.
  const std::vector<Case> cases{
      {255, 0x0000ff},
      {"#ff0000", 0xff0000},
      {"ff0000", 0x000000},  // decimal digits up to the first other character: none
      {"16761095", 0xffc107},
      {16761095, 0xffc107},
      {"#FFC107", 0xffc107},
      {"  42abc", 42},
      {"x#00ff00", 0},  // "x0x00ff00" has no leading hexadecimal digit
      {"", 0},
      {Value(), 0},
      {"-1", 0xffffffff},
      {"-9223372036854775808", 0},  // the low 32 bits of the negated text
      {2.9, 2},
      {1e300, 0xffffffff},  // beyond the integers: the largest one's low bits
      {-1e300, 0},
  };
  for (const auto& [rgb, expected] : cases) {
    EXPECT_EQ(BarrageItem::colorOfValue(rgb), graphics::Color::hex(expected)) << rgb.dump();
  }
}

TEST(BarrageItemTest, AnItemTakesTextAndColourOfItsElement) {
  auto item = BarrageItem::initWithDic(Value{{"content", "%E5%A5%BD"}, {"rgb", "#4dea00"}, {"id", "9"}});
  EXPECT_EQ(item->text(), "好");
  EXPECT_EQ(item->color(), graphics::Color::hex(0x4dea00));
  EXPECT_FALSE(item->borderColor());
  EXPECT_FALSE(item->isTriggerNextItem());
}

// Builds {"code":0,"data":{"data":list}}. The list may be any value, so the tests can also pass
// text or a dictionary where an array belongs.
Value danmuReply(const Value& list) { return Value{{"code", 0}, {"data", Value{{"data", list}}}}; }

// A reply has three outcomes: stored, empty, or neither when its shape or code is wrong. Stored
// and empty are never both expected, and a stored page may still hold no items.
TEST(KPBarragePageModelTest, RepliesTurnIntoItemsOrMarkThePageEmpty) {
  struct Case {
    const char* name;
    Value reply;
    bool stored;
    bool empty;
    std::size_t items;
  };
  const Value good = Value::array({Value{{"content", "a"}, {"rgb", 1}}, Value{{"content", "b"}, {"rgb", 2}}});
  // "all skipped" differs from "empty list": its four elements make the page stored with zero
  // items, while a missing list or one without elements marks it empty. The code must be the
  // number 0; the text "0" is refused.
  const std::vector<Case> cases{
      {"two comments", danmuReply(good), true, false, 2},
      {"empty list", danmuReply(Value::array()), false, true, 0},
      {"no list", Value{{"code", 0}, {"data", Value::object()}}, false, true, 0},
      {"all skipped", danmuReply(Value::array({Value{{"content", ""}}, Value{{"content", "Null"}},
                                               Value{{"content", "/null"}}, Value{{"content", 5}}})),
       true, false, 0},
      {"elements not dictionaries", danmuReply(Value::array({"text", 3, Value{{"content", "ok"}}})), true, false, 1},
      {"list is a dictionary", danmuReply(Value{{"0", "x"}}), false, false, 0},
      {"list is text", danmuReply("x"), false, false, 0},
      {"other code", Value{{"code", 1}, {"data", Value{{"data", good}}}}, false, false, 0},
      {"code as text", Value{{"code", "0"}, {"data", Value{{"data", good}}}}, false, false, 0},
      {"data not a dictionary", Value{{"code", 0}, {"data", good}}, false, false, 0},
      {"not JSON", Value(), false, false, 0},
  };
  for (const auto& [name, reply, stored, empty, items] : cases) {
    // A new page for each row, because takeReply changes the page and an earlier row would
    // otherwise show through.
    auto page = KPBarragePageModel::getInstanceWithImageID("101", "1");
    EXPECT_EQ(page->takeReply(reply), stored) << name;
    EXPECT_EQ(page->isEmpty(), empty) << name;
    // The optional is filled exactly when takeReply returned true, so a caller can tell a stored
    // page without items from one that has no list yet.
    EXPECT_EQ(page->barrageItems().has_value(), stored) << name;
    EXPECT_EQ(page->itemCount(), items) << name;
  }
}

// A skipped element leaves no gap: with "Null" in the middle, the third comment moves up to index
// 1.
TEST(KPBarragePageModelTest, ItemsKeepTheReplyOrder) {
  auto page = KPBarragePageModel::getInstanceWithImageID("101", "1");
  page->takeReply(danmuReply(Value::array({Value{{"content", "1"}}, Value{{"content", "Null"}}, Value{{"content", "3"}}})));
  ASSERT_EQ(page->itemCount(), 2u);
  EXPECT_EQ((*page->barrageItems())[0]->text(), "1");
  EXPECT_EQ((*page->barrageItems())[1]->text(), "3");
}

// The image ID alone is the key. Asking for "101" again with page index "7" returns the first
// model, which keeps index "0", so three calls leave two pages.
TEST(KPBarrageChapterModelTest, APageModelIsMadeOncePerImage) {
  auto chapter = KPBarrageChapterModel::getInstanceWithChapterID("55");
  auto first = chapter->pageModel("101", "0");
  first->setIsIamgeLoadFinish(true);
  EXPECT_EQ(chapter->pageModel("101", "7"), first);
  EXPECT_EQ(first->pageIndex(), "0");
  chapter->pageModel("102", "1");
  EXPECT_EQ(chapter->pageItems().size(), 2u);
}

}  // namespace
