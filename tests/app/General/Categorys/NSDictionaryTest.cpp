/*
 * Checks helpers that read and order dictionary values and that build text attributes. The first
 * tests cover looking up a key, with a debug line when it is missing, and comparing two entries by
 * "creat_at". The others check the fonts, spacing and indents of body text, then the titled text,
 * where a title style and a body style share one string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/General/Categorys/NSDictionaryAttributedStringDic.h"
#include "app/General/Categorys/NSDictionaryCompare.h"
#include "app/General/Categorys/NSDictionaryMHCommon.h"
#include "app/General/Categorys/NSMutableAttributedStringTitle.h"
#include "platform/foundation/DebugLog.h"

using foundation::Value;
using graphics::TextAlignment;

namespace {

TEST(NSDictionaryTest, MissingKeysGiveTheEmptyTextAndADebugLine) {
  // The capture must exist before the lookups, since the test reads its lines both after the quiet
  // calls and after the one that logs.
  foundation::DebugLog::Capture log;
  const Value reply = {{"code", 0}, {"msg", Value()}};
  EXPECT_EQ(NSDictionaryMHCommon::objectForMHKey(reply, "code"), 0);
  // A key that is present with a null value counts as found: the null comes back and nothing is
  // logged.
  EXPECT_TRUE(NSDictionaryMHCommon::objectForMHKey(reply, "msg").is_null());
  EXPECT_TRUE(log.lines().empty());

  EXPECT_EQ(NSDictionaryMHCommon::objectForMHKey(reply, "data"), "");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("[字典对应的key:\"data\"不存在]"), std::string::npos);
  // A value that is not a dictionary is handled like a missing key.
  EXPECT_EQ(NSDictionaryMHCommon::objectForMHKey(Value::array(), "data"), "");
}

TEST(NSDictionaryTest, CompareSortsTheNewestFirst) {
  const Value older = {{"creat_at", "1500000000"}};
  const Value newer = {{"creat_at", 1500000600}};
  // Descending comes back when the first entry is older than the second, and the two other cases
  // give the same result, "same". The time may be a text or a number.
  EXPECT_EQ(NSDictionaryCompare::compare(older, newer), NSDictionaryCompare::kOrderedDescending);
  EXPECT_EQ(NSDictionaryCompare::compare(newer, older), NSDictionaryCompare::kOrderedSame);
  EXPECT_EQ(NSDictionaryCompare::compare(newer, newer), NSDictionaryCompare::kOrderedSame);

  std::vector<Value> comments = {older, {{"creat_at", "1500000300"}}, newer};
  std::stable_sort(comments.begin(), comments.end(), [](const Value& a, const Value& b) {
    // The swapped arguments turn the result into a "goes before" test: it is true when b is older
    // than a, which puts a first. Equal times give false both ways, as the strict ordering of
    // stable_sort requires.
    return NSDictionaryCompare::compare(b, a) == NSDictionaryCompare::kOrderedDescending;
  });
  EXPECT_EQ(comments.front(), newer);
  EXPECT_EQ(comments.back(), older);
}

TEST(NSDictionaryTest, BodyTextAttributes) {
  const graphics::Color grey = graphics::Color::hex(0x666666);
  const graphics::TextAttributes justified = NSDictionaryAttributedStringDic::stringAttrWithFont(
      14, TextAlignment::justified, grey);
  EXPECT_EQ(justified.effectiveFont().pointSize(), 14);
  EXPECT_EQ(justified.effectiveForegroundColor(), grey);
  // Both spacings are half the font size, 14 / 2 = 7, and the first line of justified text is
  // indented by two font sizes, 2 * 14 = 28.
  EXPECT_EQ(justified.effectiveParagraphStyle().lineSpacing, 7);
  EXPECT_EQ(justified.effectiveParagraphStyle().paragraphSpacing, 7);
  EXPECT_EQ(justified.effectiveParagraphStyle().firstLineHeadIndent, 28);

  const graphics::TextAttributes centred =
      NSDictionaryAttributedStringDic::stringAttrWithFont(14, TextAlignment::center, grey);
  EXPECT_EQ(centred.effectiveParagraphStyle().alignment, TextAlignment::center);
  EXPECT_EQ(centred.effectiveParagraphStyle().firstLineHeadIndent, 0);
}

TEST(NSDictionaryTest, TitledTextHasALargerCentredTitle) {
  const graphics::Color black = graphics::Color::black();
  const auto text = NSMutableAttributedStringTitle::titleStringAttrTitle("第一章", "第一章\n正文开始", 16, black);
  EXPECT_EQ(text.string(), "第一章\n正文开始");
  // The title is set larger than the 16 asked for, and its spacings differ from those of the body.
  const graphics::TextAttributes& title = text.attributesAt(0);
  EXPECT_EQ(title.effectiveFont().pointSize(), 20);
  EXPECT_EQ(title.effectiveParagraphStyle().alignment, TextAlignment::center);
  EXPECT_EQ(title.effectiveParagraphStyle().lineSpacing, 10);
  EXPECT_EQ(title.effectiveParagraphStyle().paragraphSpacing, 20);
  // The title's three characters and the line break take indexes 0 to 3, so 4 is the first
  // character of the body.
  const graphics::TextAttributes& body = text.attributesAt(4);
  EXPECT_EQ(body.effectiveFont().pointSize(), 16);
  EXPECT_EQ(body.effectiveParagraphStyle().alignment, TextAlignment::justified);
  EXPECT_EQ(body.effectiveParagraphStyle().firstLineHeadIndent, 32);

  // A title longer than the content styles all of it as title.
  const auto shortText = NSMutableAttributedStringTitle::titleStringAttrTitle("第一章 序", "第一", 16, black);
  // The content has two characters and the title five, so index 1 is the last character there is
  // and still has the title's size.
  EXPECT_EQ(shortText.attributesAt(1).effectiveFont().pointSize(), 20);
}

}  // namespace
