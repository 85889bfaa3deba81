/*
 * Exercises a string that holds UTF-8 text but is addressed in UTF-16 units, with runs of
 * attributes laid over it. A range is {location, length}, and one that runs past the end is cut to
 * the text. The tests build a string, change its text or attributes through such ranges, then read
 * back runs, effective ranges and substrings. Neighbouring runs with equal attributes are expected
 * to merge, so the run counts depend on which attributes match. An attachment takes its place in
 * the text as one character.
 */
#include <gtest/gtest.h>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/TextAttachment.h"

namespace graphics {
namespace {

using Range = AttributedString::Range;

TextAttributes colored(Color color) {
  TextAttributes attributes;
  attributes.foregroundColor = color;
  return attributes;
}

const Color kRed = Color::rgba(1, 0, 0);
const Color kBlue = Color::rgba(0, 0, 1);

TEST(AttributedStringTest, CountsUtf16UnitsAsThePlatform) {
  // "a", an emoji (a surrogate pair), a CJK character, "b".
  AttributedString text("a😀中b");
  EXPECT_EQ(text.length(), 5u);
  EXPECT_EQ(text.string(), "a😀中b");
  // By unit, "a" is 0, the emoji 1 and 2, the CJK character 3 and "b" 4.
  EXPECT_EQ(text.plainSubstring({1, 2}), "😀");
  EXPECT_EQ(text.plainSubstring({3, 10}), "中b");
  // "a" takes one byte and the emoji four, so unit 3 starts at byte 5. An index past the end gives
  // the size in bytes.
  EXPECT_EQ(text.byteOffset(3), 5u);
  EXPECT_EQ(text.byteOffset(99), text.string().size());
  // A range that cuts a surrogate pair leaves the pair out.
  EXPECT_EQ(text.plainSubstring({2, 3}), "中b");
  // This range ends between the two halves of the emoji, the one above starts there.
  EXPECT_EQ(text.plainSubstring({0, 2}), "a");
  EXPECT_EQ(text.substring({2, 3}).string(), "中b");
  EXPECT_EQ(AttributedString().length(), 0u);
}

TEST(AttributedStringTest, IllFormedInputBecomesReplacementCharacters) {
  // The byte 0xff cannot occur in UTF-8. The literal is split because "b" is a hex digit and would
  // otherwise be read as part of the escape.
  AttributedString text(
      std::string_view("a\xff"
                       "b",
                       3));
  EXPECT_EQ(text.string(),
            "a\xEF\xBF\xBD"
            "b");
  // The replacement character is three bytes but one UTF-16 unit, so the length is still 3.
  EXPECT_EQ(text.length(), 3u);
}

TEST(AttributedStringTest, SettingAttributesSplitsAndMergesRuns) {
  AttributedString text("0123456789", colored(kBlue));
  // Red covers units 2 to 4 and cuts the single blue run into {0,2}, {2,3} and {5,5}.
  text.setForegroundColor({2, 3}, kRed);
  std::vector<AttributedString::Run> runs = text.runs();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].range, (Range{0, 2}));
  EXPECT_EQ(runs[1].range, (Range{2, 3}));
  EXPECT_EQ(runs[1].attributes.foregroundColor, kRed);
  EXPECT_EQ(runs[2].range, (Range{5, 5}));

  Range effective;
  EXPECT_EQ(text.attributesAt(4, &effective).foregroundColor, kRed);
  EXPECT_EQ(effective, (Range{2, 3}));
  // Index 10 equals the length: it is accepted and gives empty attributes with an empty effective
  // range at the end.
  EXPECT_EQ(text.attributesAt(10, &effective).foregroundColor, std::nullopt);
  EXPECT_EQ(effective, (Range{10, 0}));

  // Back to blue: the three runs merge into one.
  text.setForegroundColor({0, 99}, kBlue);
  ASSERT_EQ(text.runs().size(), 1u);
  EXPECT_EQ(text.runs()[0].range, (Range{0, 10}));
}

TEST(AttributedStringTest, AddingAttributesKeepsTheOthers) {
  AttributedString text("abcdef", colored(kBlue));
  TextAttributes bigFont;
  bigFont.font = Font::systemFont(20);
  text.addAttributes({1, 2}, bigFont);
  // Read before the next edit, since a reference into the runs need not survive a change to them.
  const TextAttributes& middle = text.attributesAt(1);
  EXPECT_EQ(middle.font, Font::systemFont(20));
  EXPECT_EQ(middle.foregroundColor, kBlue);
  EXPECT_EQ(text.attributesAt(0).font, std::nullopt);

  // setAttributes replaces everything.
  text.setAttributes({1, 1}, bigFont);
  EXPECT_EQ(text.attributesAt(1).foregroundColor, std::nullopt);
  EXPECT_EQ(text.attributesAt(2).foregroundColor, kBlue);

  ParagraphStyle style;
  style.lineSpacing = 5;
  text.setParagraphStyle(text.fullRange(), style);
  text.setUnderlineStyle({0, 1}, UnderlineStyle::single);
  // One call sets both colour and width, and the negative width is kept with its sign.
  text.setStroke({5, 1}, kRed, -3);
  EXPECT_EQ(text.attributesAt(3).paragraphStyle, style);
  EXPECT_EQ(text.attributesAt(0).underlineStyle, UnderlineStyle::single);
  EXPECT_EQ(text.attributesAt(5).strokeColor, kRed);
  EXPECT_EQ(text.attributesAt(5).strokeWidth, -3);
}

TEST(AttributedStringTest, EnumeratesRunsClippedToARange) {
  AttributedString text("aaaa", colored(kRed));
  text.append("bbbb", colored(kBlue));
  std::vector<std::pair<Range, Color>> seen;
  // The range covers units 2 to 5 and crosses the colour change at 4. The callback gets the
  // clipped pieces in positions of the whole text, not relative to the range.
  text.enumerateRuns({2, 4}, [&](const TextAttributes& attributes, Range range) {
    seen.emplace_back(range, *attributes.foregroundColor);
    return true;
  });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(Range{2, 2}, kRed));
  EXPECT_EQ(seen[1], std::make_pair(Range{4, 2}, kBlue));

  int visits = 0;
  // The first call returns false, which ends the walk although a second run is left.
  text.enumerateRuns(text.fullRange(), [&](const TextAttributes&, Range) { return ++visits < 1; });
  EXPECT_EQ(visits, 1);
}

TEST(AttributedStringTest, EditingMovesTheRuns) {
  AttributedString text("hello", colored(kRed));
  text.append(AttributedString(" world", colored(kBlue)));
  EXPECT_EQ(text.string(), "hello world");
  EXPECT_EQ(text.length(), 11u);
  EXPECT_EQ(text.attributesAt(6).foregroundColor, kBlue);

  // The emoji adds two uncoloured units, so "hello" moves to 2 and the blue " world" to 7.
  text.insert(0, AttributedString("😀"));
  EXPECT_EQ(text.length(), 13u);
  EXPECT_EQ(text.attributesAt(0).foregroundColor, std::nullopt);
  EXPECT_EQ(text.attributesAt(2).foregroundColor, kRed);
  EXPECT_EQ(text.attributesAt(8).foregroundColor, kBlue);

  // "hi" takes units 2 and 3 and " world" the six after them; both are blue, which makes one run
  // of 8.
  text.replace({2, 5}, AttributedString("hi", colored(kBlue)));
  EXPECT_EQ(text.string(), "😀hi world");
  Range effective;
  text.attributesAt(2, &effective);
  EXPECT_EQ(effective, (Range{2, 8}));  // merged with the blue " world"

  text.erase({0, 2});
  EXPECT_EQ(text.string(), "hi world");
  EXPECT_EQ(text.runs().size(), 1u);

  // Erasing everything must leave no empty run behind.
  text.erase(text.fullRange());
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(text.runs().empty());
}

TEST(AttributedStringTest, SubstringKeepsAttributes) {
  AttributedString text("ab", colored(kRed));
  text.append("cd", colored(kBlue));
  // The range straddles the colour change, and the runs of the copy are counted from 0 again.
  AttributedString middle = text.substring({1, 2});
  EXPECT_EQ(middle.string(), "bc");
  ASSERT_EQ(middle.runs().size(), 2u);
  EXPECT_EQ(middle.runs()[0].range, (Range{0, 1}));
  EXPECT_EQ(middle.runs()[1].attributes.foregroundColor, kBlue);
  EXPECT_EQ(text.substring({3, 99}), AttributedString("d", colored(kBlue)));
}

TEST(AttributedStringTest, AttachmentsAreOneObjectReplacementCharacter) {
  auto attachment = TextAttachment::create(nullptr, {20, 20}, Font::systemFont(12), AttachmentAlignment::bottom,
                                           TextAttachment::Content::animatedPicture, "[smile]");
  AttributedString text("😀a");
  text.append(AttributedString::withAttachment(attachment));
  text.append("b");
  text.append(AttributedString::withAttachment(attachment));
  // Two units for the emoji, then one each for "a", the attachment, "b" and the attachment: the
  // attachments sit at 3 and 5. The same object used twice is reported once for each place.
  EXPECT_EQ(text.length(), 6u);
  EXPECT_EQ(text.plainSubstring({3, 1}), "\xEF\xBF\xBC");
  auto found = text.attachments();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].first, 3u);
  EXPECT_EQ(found[1].first, 5u);
  EXPECT_EQ(found[0].second, attachment);
  EXPECT_EQ(attachment->text(), "[smile]");
  EXPECT_EQ(attachment->content(), TextAttachment::Content::animatedPicture);
}

TEST(AttributedStringTest, AttachmentAlignmentAgainstItsFont) {
  const Font font = Font::systemFont(12);
  const foundation::Size size{20, 20};
  auto bottom = TextAttachment::create(nullptr, size, font, AttachmentAlignment::bottom);
  auto top = TextAttachment::create(nullptr, size, font, AttachmentAlignment::top);
  auto center = TextAttachment::create(nullptr, size, font, AttachmentAlignment::center);
  // Offsets count upwards from the baseline. The lower edge rests on the font's descender, so the
  // descent is that value negated.
  EXPECT_DOUBLE_EQ(bottom->baselineOffset(), font.descender());
  EXPECT_DOUBLE_EQ(bottom->descent(), -font.descender());
  EXPECT_DOUBLE_EQ(top->ascent(), font.ascender());
  // Half the height of 20 is 10, so this is the attachment's middle, which must lie midway between
  // ascender and descender.
  EXPECT_DOUBLE_EQ(center->baselineOffset() + 10, (font.ascender() + font.descender()) / 2);
}

}  // namespace
}  // namespace graphics
