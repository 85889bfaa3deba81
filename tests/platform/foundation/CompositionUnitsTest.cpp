// The composition table the program carries is the one ICU's data gives: the
// build worked it out from the ICU the program links, so the first text
// composed asks ICU for no table.
#include "platform/foundation/CompositionUnits.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>

#include "platform/foundation/Text.h"

namespace foundation::text {
namespace {

TEST(CompositionUnitsTest, BuiltInTableIsWhatICUsDataGives) {
  EXPECT_TRUE(CompositionUnits::builtIn() == CompositionUnits::fromICU());
}

// A table of characters of each kind, against ICU's answers for them.
TEST(CompositionUnitsTest, BuiltInTableAnswersAsICUForEachKindOfCharacter) {
  struct Case {
    char16_t unit;
    bool quickYes;
    bool startsSegment;
    bool maybe;
  };
  const Case cases[] = {
      {u'a', true, true, false},      // below the first combining mark
      {u'\u00E9', true, true, false},  // é composed
      {u'\u0301', false, false, true},  // combining acute: may compose with what comes before
      {u'\u4E2D', true, true, false},  // 中
      {u'\uAC00', true, true, false},  // a Hangul syllable
      {u'\u1161', false, false, true},  // a Hangul vowel jamo
      {u'\u0344', false, false, false},  // decomposes to two marks: never quick yes
      {static_cast<char16_t>(0xD800), false, false, false},  // a surrogate has none
  };
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
  ASSERT_TRUE(U_SUCCESS(status));
  const CompositionUnits& table = CompositionUnits::builtIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.unit));
    EXPECT_EQ(table.isQuickYes(c.unit), c.quickYes);
    EXPECT_EQ(table.startsSegment(c.unit), c.startsSegment);
    EXPECT_EQ(table.isMaybe(c.unit), c.maybe);
    if (c.unit < 0xD800 || c.unit > 0xDFFF) {
      EXPECT_EQ(table.startsSegment(c.unit), static_cast<bool>(unorm2_hasBoundaryBefore(nfc, c.unit)));
      EXPECT_EQ(table.isMaybe(c.unit), u_getIntPropertyValue(c.unit, UCHAR_NFC_QUICK_CHECK) == UNORM_MAYBE);
    }
  }
}

}  // namespace
}  // namespace foundation::text
