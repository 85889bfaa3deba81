// What composition to NFC needs to know of each BMP unit, one bit each, so
// the common characters cost a bit test instead of a call into ICU:
// - quick yes: the character passes the quick check and has no combining
//   class, so it starts a segment and nothing before it composes with it
//   (every character below U+0300, most letters, ideographs, syllables);
// - starts a segment: composition starts afresh before it;
// - maybe: it may compose with the character before it (the quick check
//   answers "maybe"), as combining accents and Hangul vowels do.
// Surrogates have none of the three.
//
// Working the table out asks ICU about every BMP character (tens of millions
// of instructions), so the build does it once (CompositionTableMaker) and
// the program carries the result: the first text composed costs what the
// next one does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace foundation::text {

class CompositionUnits {
 public:
  using Bits = std::array<std::uint64_t, 65536 / 64>;

  constexpr CompositionUnits(const Bits& quickYes, const Bits& startsSegment, const Bits& maybe)
      : _quickYes(quickYes), _startsSegment(startsSegment), _maybe(maybe) {}

  // The table the build made from ICU's data.
  static const CompositionUnits& builtIn();
  // The table worked out from ICU's data now.
  static CompositionUnits fromICU();

  bool isQuickYes(char16_t unit) const { return unit < kFirstMark || test(_quickYes, unit); }
  bool startsSegment(char16_t unit) const { return test(_startsSegment, unit); }
  bool isMaybe(char16_t unit) const { return test(_maybe, unit); }

  const Bits& quickYesBits() const { return _quickYes; }
  const Bits& startsSegmentBits() const { return _startsSegment; }
  const Bits& maybeBits() const { return _maybe; }

  bool operator==(const CompositionUnits&) const = default;

 private:
  // Below the first combining mark every character passes the quick check
  // and starts a segment.
  static constexpr char16_t kFirstMark = 0x300;

  static bool test(const Bits& bits, char16_t unit) { return (bits[unit / 64] >> (unit % 64)) & 1U; }

  Bits _quickYes;
  Bits _startsSegment;
  Bits _maybe;
};

}  // namespace foundation::text
