/*
 * Builds the three bit tables by asking ICU about each BMP code point except surrogates, whose
 * bits stay clear.
 */
#include "platform/foundation/CompositionUnits.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <memory>

namespace foundation::text {

namespace {

// One bit per unit, 64 to a word: U+0301 (769) is bit 1 of word 12, where test() looks for it.
void set(CompositionUnits::Bits& bits, UChar32 c) {
  bits[static_cast<std::size_t>(c) / 64] |= std::uint64_t{1} << (c % 64);
}

}  // namespace

CompositionUnits CompositionUnits::fromICU() {
  // Large for a stack: made on the heap, returned by value once.
  auto quickYes = std::make_unique<Bits>();
  auto startsSegment = std::make_unique<Bits>();
  auto maybe = std::make_unique<Bits>();
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* normalizer = unorm2_getNFCInstance(&status);
  for (UChar32 c = 0; c <= 0xFFFF; ++c) {
    if (U16_IS_SURROGATE(c)) continue;
    if (c < kFirstMark) {
      set(*quickYes, c);
      set(*startsSegment, c);
      continue;
    }
    const auto quickCheck = u_getIntPropertyValue(c, UCHAR_NFC_QUICK_CHECK);
    // Passing the quick check is not enough: a mark with a combining class may still need
    // reordering among its neighbours.
    if (quickCheck == UNORM_YES && u_getCombiningClass(c) == 0) set(*quickYes, c);
    if (quickCheck == UNORM_MAYBE) set(*maybe, c);
    if (U_SUCCESS(status) && normalizer != nullptr && unorm2_hasBoundaryBefore(normalizer, c)) set(*startsSegment, c);
  }
  return CompositionUnits(*quickYes, *startsSegment, *maybe);
}

}  // namespace foundation::text
