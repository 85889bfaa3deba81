// Reads binary property lists ("bplist00") into Value, with the types mapped
// as PropertyList.h describes.
//
// Written for damaged files: every offset, count and reference is checked
// against the bytes before it is followed. A file is refused when it nests
// deeper than asked, when a container holds itself, when its shared objects
// would expand beyond a budget tied to its size, when a dictionary key is no
// text or holds a NUL, or when an ASCII string holds other bytes. UTF-16 text
// with unpaired surrogates reads with replacement characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace foundation {

class BinaryPropertyListReader {
 public:
  static bool isBinary(std::string_view bytes);
  // nullopt when the bytes are no well-formed binary property list.
  static std::optional<Value> read(std::string_view bytes, std::size_t maxDepth);

 private:
  BinaryPropertyListReader(std::string_view bytes, std::size_t maxDepth);

  bool readTrailer();
  std::optional<Value> object(std::uint64_t reference, std::size_t depth);
  std::optional<Value> integer(unsigned info, std::uint64_t position) const;
  std::optional<Value> real(unsigned info, std::uint64_t position) const;
  std::optional<Value> date(unsigned info, std::uint64_t position) const;
  std::optional<std::string> text(unsigned kind, unsigned info, std::uint64_t position);
  std::optional<Value> array(unsigned info, std::uint64_t position, std::uint64_t reference,
                             std::size_t depth);
  std::optional<Value> dictionary(unsigned info, std::uint64_t position,
                                  std::uint64_t reference, std::size_t depth);
  std::optional<std::string> key(std::uint64_t reference);

  // The object's length: its marker's low four bits, or the integer after
  // the marker when those are all set. Moves position past it.
  std::optional<std::uint64_t> count(unsigned info, std::uint64_t& position) const;
  // Whether length bytes from position lie before the offset table.
  bool fits(std::uint64_t position, std::uint64_t length) const;
  std::uint64_t unsignedAt(std::uint64_t position, std::size_t width) const;
  // Where an object starts, from the offset table; nullopt outside the objects.
  std::optional<std::uint64_t> offsetOf(std::uint64_t reference) const;
  // The index-th reference of a container whose references start at position.
  std::uint64_t referenceAt(std::uint64_t position, std::uint64_t index) const;
  // Takes cost from the expansion budget; false once it is spent.
  bool spend(std::uint64_t cost);

  std::string_view _bytes;
  std::size_t _maxDepth;
  std::size_t _offsetWidth = 0;
  std::size_t _referenceWidth = 0;
  std::uint64_t _objectCount = 0;
  std::uint64_t _topObject = 0;
  std::uint64_t _offsetTable = 0;
  std::uint64_t _budget = 0;
  // The containers being read, to refuse one that holds itself.
  std::vector<bool> _open;
};

}  // namespace foundation
