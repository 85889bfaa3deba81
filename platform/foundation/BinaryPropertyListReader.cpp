/*
 * Turns the bytes of a binary property list into a Value by following references from the top
 * object down. readTrailer runs first and checks the widths, counts and table position that the
 * other methods rely on. object() then finds an object through the offset table, splits its marker
 * byte into kind and length bits, and passes it to the reader for that kind; array() and
 * dictionary() call back into object() for what they hold. The budget and the _open flags are
 * shared by the whole descent, and a failure anywhere makes the whole read return nullopt.
 */
#include "platform/foundation/BinaryPropertyListReader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Text.h"

namespace foundation {

namespace {

constexpr std::string_view kBinaryPlistMagic = "bplist00";
constexpr std::uint64_t kBinaryPlistTrailerSize = 32;
// Binary dates count from 2001-01-01, Value dates from 1970-01-01.
constexpr double kBinaryPlistSecondsFrom1970To2001 = 978307200.0;

// An object referred to twice is read twice, so a small file of shared
// containers could expand without end. Each object read costs this much of a
// budget (its text and bytes cost their length), and the budget is a fixed
// allowance plus a share per byte of the file, well above what a file made
// of distinct objects needs.
constexpr std::uint64_t kBinaryPlistObjectCost = 32;
// 4 MiB. With the share per byte, a file of 1,000 bytes may spend 4,194,304 + 64,000 = 4,258,304,
// enough for 133,072 objects without text or data.
constexpr std::uint64_t kBinaryPlistBudgetAllowance = std::uint64_t{4} << 20;
constexpr std::uint64_t kBinaryPlistBudgetPerByte = 64;

// The high four bits of a marker byte. Values not listed here end in the default case of object()
// and refuse the file.
enum BinaryPlistKind : unsigned {
  kBinaryPlistSingleton = 0x0,
  kBinaryPlistInteger = 0x1,
  kBinaryPlistReal = 0x2,
  kBinaryPlistDate = 0x3,
  kBinaryPlistData = 0x4,
  kBinaryPlistASCII = 0x5,
  kBinaryPlistUTF16 = 0x6,
  kBinaryPlistUID = 0x8,
  kBinaryPlistArray = 0xA,
  kBinaryPlistSet = 0xC,
  kBinaryPlistDictionary = 0xD,
};

constexpr unsigned kBinaryPlistFalse = 0x8;
constexpr unsigned kBinaryPlistTrue = 0x9;
// Marker bits saying that the length follows as an integer object.
constexpr unsigned kBinaryPlistLengthFollows = 0xF;

}  // namespace

// The two version digits are part of the comparison, so a list starting with "bplist01" is not
// accepted.
bool BinaryPropertyListReader::isBinary(std::string_view bytes) {
  return bytes.starts_with(kBinaryPlistMagic);
}

std::optional<Value> BinaryPropertyListReader::read(std::string_view bytes, std::size_t maxDepth) {
  BinaryPropertyListReader reader(bytes, maxDepth);
  if (!reader.readTrailer()) {
    return std::nullopt;
  }
  return reader.object(reader._topObject, 0);
}

BinaryPropertyListReader::BinaryPropertyListReader(std::string_view bytes, std::size_t maxDepth)
    : _bytes(bytes),
      _maxDepth(maxDepth),
      _budget(kBinaryPlistBudgetAllowance + kBinaryPlistBudgetPerByte * bytes.size()) {}

// Must succeed before any other reading method is called. The size test comes first because
// unsignedAt does no checking: magic and trailer need at least 8 + 32 = 40 bytes.
bool BinaryPropertyListReader::readTrailer() {
  if (!isBinary(_bytes) || _bytes.size() < kBinaryPlistMagic.size() + kBinaryPlistTrailerSize) {
    return false;
  }
  // The fields lie at fixed places in the last 32 bytes: two widths of one byte each, then three
  // big-endian numbers of eight bytes.
  const std::uint64_t trailer = _bytes.size() - kBinaryPlistTrailerSize;
  _offsetWidth = static_cast<std::size_t>(unsignedAt(trailer + 6, 1));
  _referenceWidth = static_cast<std::size_t>(unsignedAt(trailer + 7, 1));
  _objectCount = unsignedAt(trailer + 8, 8);
  _topObject = unsignedAt(trailer + 16, 8);
  _offsetTable = unsignedAt(trailer + 24, 8);
  // A width of 0 would divide by zero further down, and more than 8 bytes would not fit the 64-bit
  // result of unsignedAt.
  if (_offsetWidth == 0 || _offsetWidth > 8 || _referenceWidth == 0 || _referenceWidth > 8) {
    return false;
  }
  if (_offsetTable < kBinaryPlistMagic.size() || _offsetTable > trailer) {
    return false;
  }
  // Dividing the room avoids the overflow that multiplying an arbitrary count by the width could
  // cause. A table of 20 bytes with 2-byte offsets holds at most 10 objects. This also bounds the
  // allocation of _open by the file's size.
  if (_objectCount == 0 || _objectCount > (trailer - _offsetTable) / _offsetWidth ||
      _topObject >= _objectCount) {
    return false;
  }
  _open.assign(_objectCount, false);
  return true;
}

std::optional<Value> BinaryPropertyListReader::object(std::uint64_t reference, std::size_t depth) {
  // The order matters: _open may be indexed only once the reference is known to be below
  // _objectCount. The top object has depth 0, so a maxDepth of 0 still admits a single object but
  // nothing inside it.
  if (depth > _maxDepth || reference >= _objectCount || _open[reference] ||
      !spend(kBinaryPlistObjectCost)) {
    return std::nullopt;
  }
  auto offset = offsetOf(reference);
  if (!offset) {
    return std::nullopt;
  }
  // Marker 0x53, for example, gives kind 5 and info 3: an ASCII string of three characters.
  const auto marker = static_cast<unsigned>(unsignedAt(*offset, 1));
  const unsigned kind = marker >> 4;
  const unsigned info = marker & 0xF;
  std::uint64_t position = *offset + 1;
  switch (kind) {
    case kBinaryPlistSingleton:
      // Null and fill bytes have no Value.
      if (info == kBinaryPlistFalse || info == kBinaryPlistTrue) {
        return Value(info == kBinaryPlistTrue);
      }
      return std::nullopt;
    case kBinaryPlistInteger:
      return integer(info, position);
    case kBinaryPlistReal:
      return real(info, position);
    case kBinaryPlistDate:
      return date(info, position);
    case kBinaryPlistData: {
      auto length = count(info, position);
      // count() moves position past a separate length, so the fits test and the substr both start
      // at the first data byte.
      if (!length || !fits(position, *length) || !spend(*length)) {
        return std::nullopt;
      }
      return PropertyList::dataValue(_bytes.substr(position, *length));
    }
    case kBinaryPlistASCII:
    case kBinaryPlistUTF16: {
      auto string = text(kind, info, position);
      if (!string) {
        return std::nullopt;
      }
      return Value(std::move(*string));
    }
    case kBinaryPlistUID: {
      // The low bits hold the width less one: 0x80 is followed by one byte, 0x87 by eight.
      const std::size_t width = info + 1;
      if (width > 8 || !fits(position, width)) {
        return std::nullopt;
      }
      return PropertyList::uidValue(unsignedAt(position, width));
    }
    case kBinaryPlistArray:
    case kBinaryPlistSet:
      // Sets become arrays too, with their elements in file order.
      return array(info, position, reference, depth);
    case kBinaryPlistDictionary:
      return dictionary(info, position, reference, depth);
    default:
      break;
  }
  return std::nullopt;
}

// The low bits are a power of two, so the width is 1, 2, 4, 8 or 16 bytes. One byte 0xFF reads as
// 255, while eight of them read as -1.
std::optional<Value> BinaryPropertyListReader::integer(unsigned info,
                                                       std::uint64_t position) const {
  if (info > 4) {
    return std::nullopt;
  }
  const std::size_t width = std::size_t{1} << info;
  if (!fits(position, width)) {
    return std::nullopt;
  }
  if (width == 16) {
    // Written for numbers above the signed range; the low half holds it.
    const std::uint64_t number = unsignedAt(position + 8, 8);
    // Only numbers above 9223372036854775807 stay unsigned; smaller ones get the same signed type
    // as those stored in fewer bytes.
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return Value(number);
    }
    return Value(static_cast<std::int64_t>(number));
  }
  // Eight bytes hold a signed number, fewer an unsigned one.
  return Value(static_cast<std::int64_t>(unsignedAt(position, width)));
}

// Accepts 4-byte and 8-byte numbers and refuses other widths. unsignedAt has already put the
// big-endian bytes in order, so the bits can be reinterpreted on any host. NaN and infinity pass
// here, unlike in date().
std::optional<Value> BinaryPropertyListReader::real(unsigned info, std::uint64_t position) const {
  if (info == 2 && fits(position, 4)) {
    auto bits = static_cast<std::uint32_t>(unsignedAt(position, 4));
    return Value(static_cast<double>(std::bit_cast<float>(bits)));
  }
  if (info == 3 && fits(position, 8)) {
    return Value(std::bit_cast<double>(unsignedAt(position, 8)));
  }
  return std::nullopt;
}

// Stored as an 8-byte double of seconds, where 0.0 becomes 978307200.0 after the shift.
std::optional<Value> BinaryPropertyListReader::date(unsigned info, std::uint64_t position) const {
  if (info != 3 || !fits(position, 8)) {
    return std::nullopt;
  }
  const double since2001 = std::bit_cast<double>(unsignedAt(position, 8));
  if (!std::isfinite(since2001)) {
    return std::nullopt;
  }
  return PropertyList::dateValue(since2001 + kBinaryPlistSecondsFrom1970To2001);
}

// The length counts bytes for ASCII but 16-bit units for UTF-16, which is why the second branch
// halves the room and spends twice the length.
std::optional<std::string> BinaryPropertyListReader::text(unsigned kind, unsigned info,
                                                          std::uint64_t position) {
  auto length = count(info, position);
  if (!length) {
    return std::nullopt;
  }
  if (kind == kBinaryPlistASCII) {
    if (!fits(position, *length) || !spend(*length)) {
      return std::nullopt;
    }
    std::string_view ascii = _bytes.substr(position, *length);
    if (std::any_of(ascii.begin(), ascii.end(),
                    [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; })) {
      return std::nullopt;
    }
    return std::string(ascii);
  }
  // UTF-16, big-endian.
  if (position > _offsetTable || *length > (_offsetTable - position) / 2 ||
      !spend(*length * 2)) {
    return std::nullopt;
  }
  // The length has been checked against the file by now, so a false count can't cause a huge
  // reservation. Bytes 4E 2D 65 87 with length 2 give the units 0x4E2D and 0x6587.
  std::u16string units;
  units.reserve(*length);
  for (std::uint64_t index = 0; index < *length; ++index) {
    units.push_back(static_cast<char16_t>(unsignedAt(position + index * 2, 2)));
  }
  return text::fromUTF16(units);
}

std::optional<Value> BinaryPropertyListReader::array(unsigned info, std::uint64_t position,
                                                     std::uint64_t reference, std::size_t depth) {
  auto length = count(info, position);
  // A successful count() leaves position at or before _offsetTable, so the subtraction can't wrap.
  // With 10 bytes left and 2-byte references, at most 5 elements are accepted.
  if (!length || *length > (_offsetTable - position) / _referenceWidth) {
    return std::nullopt;
  }
  Value elements = Value::array();
  // While this is set, object() refuses the same reference, so an array that contains itself,
  // directly or through others, ends the read instead of recursing.
  _open[reference] = true;
  for (std::uint64_t index = 0; index < *length; ++index) {
    auto element = object(referenceAt(position, index), depth + 1);
    if (!element) {
      return std::nullopt;
    }
    elements.push_back(std::move(*element));
  }
  // Cleared so that the same array may appear again elsewhere in the list. The early returns leave
  // it set, which does no harm because the whole read fails with them.
  _open[reference] = false;
  return elements;
}

std::optional<Value> BinaryPropertyListReader::dictionary(unsigned info, std::uint64_t position,
                                                          std::uint64_t reference,
                                                          std::size_t depth) {
  auto length = count(info, position);
  // Each entry needs two references, hence the further division by 2.
  if (!length || *length > (_offsetTable - position) / _referenceWidth / 2) {
    return std::nullopt;
  }
  // All keys first, then all values.
  Value entries = Value::object();
  _open[reference] = true;
  for (std::uint64_t index = 0; index < *length; ++index) {
    // Keys go through key() rather than object(), as they must be strings and can't hold further
    // objects.
    auto name = key(referenceAt(position, index));
    if (!name) {
      return std::nullopt;
    }
    // Values start after the last key: with three entries, key 1 belongs to reference 4. A
    // repeated key keeps the value read last.
    auto element = object(referenceAt(position, *length + index), depth + 1);
    if (!element) {
      return std::nullopt;
    }
    entries[*name] = std::move(*element);
  }
  _open[reference] = false;
  return entries;
}

// Compares the reference with _objectCount before calling offsetOf, which doesn't check it. A key
// costs as much as any object, so a key shared by many entries is charged each time.
std::optional<std::string> BinaryPropertyListReader::key(std::uint64_t reference) {
  auto offset = reference < _objectCount ? offsetOf(reference) : std::nullopt;
  if (!offset || !spend(kBinaryPlistObjectCost)) {
    return std::nullopt;
  }
  const auto marker = static_cast<unsigned>(unsignedAt(*offset, 1));
  const unsigned kind = marker >> 4;
  if (kind != kBinaryPlistASCII && kind != kBinaryPlistUTF16) {
    return std::nullopt;
  }
  auto name = text(kind, marker & 0xF, *offset + 1);
  // A key with a NUL has no place in a dictionary that is written back.
  if (!name || name->find('\0') != std::string::npos) {
    return std::nullopt;
  }
  return name;
}

// Bytes 5F 10 14 show the long form: the marker's low bits are 15, 0x10 announces a one-byte
// integer, and the length is 20, with position moved on by 2. The length itself is not compared
// with the remaining bytes here; each caller does that before using it.
std::optional<std::uint64_t> BinaryPropertyListReader::count(unsigned info,
                                                             std::uint64_t& position) const {
  if (info != kBinaryPlistLengthFollows) {
    return info;
  }
  if (!fits(position, 1)) {
    return std::nullopt;
  }
  const auto marker = static_cast<unsigned>(unsignedAt(position, 1));
  if (marker >> 4 != kBinaryPlistInteger || (marker & 0xF) > 3) {
    return std::nullopt;
  }
  const std::size_t width = std::size_t{1} << (marker & 0xF);
  if (!fits(position + 1, width)) {
    return std::nullopt;
  }
  const std::uint64_t length = unsignedAt(position + 1, width);
  position += 1 + width;
  return length;
}

// Subtracts instead of adding, since position + length could wrap round for a huge length. The
// first test keeps the subtraction from going below zero.
bool BinaryPropertyListReader::fits(std::uint64_t position, std::uint64_t length) const {
  return position <= _offsetTable && length <= _offsetTable - position;
}

// Big-endian: 01 00 gives 1 << 8 | 0 = 256. Nothing is checked, so the caller must know that all
// the bytes exist and that width is at most 8. The cast stops bytes from 0x80 up being extended as
// negative numbers.
std::uint64_t BinaryPropertyListReader::unsignedAt(std::uint64_t position,
                                                   std::size_t width) const {
  std::uint64_t value = 0;
  for (std::size_t index = 0; index < width; ++index) {
    value = value << 8 | static_cast<unsigned char>(_bytes[position + index]);
  }
  return value;
}

// The reference must be below _objectCount; readTrailer has made sure the table has room for that
// many entries. An accepted offset lies after the magic and before the table, so its marker byte
// can be read without another check.
std::optional<std::uint64_t> BinaryPropertyListReader::offsetOf(std::uint64_t reference) const {
  const std::uint64_t offset = unsignedAt(_offsetTable + reference * _offsetWidth, _offsetWidth);
  if (offset < kBinaryPlistMagic.size() || offset >= _offsetTable) {
    return std::nullopt;
  }
  return offset;
}

// The index must lie within the length its container has checked. The result may be any number:
// object() and key() compare it with _objectCount.
std::uint64_t BinaryPropertyListReader::referenceAt(std::uint64_t position,
                                                    std::uint64_t index) const {
  return unsignedAt(position + index * _referenceWidth, _referenceWidth);
}

// Compares first because the unsigned budget would wrap to a huge one if more were taken than is
// left.
bool BinaryPropertyListReader::spend(std::uint64_t cost) {
  if (cost > _budget) {
    return false;
  }
  _budget -= cost;
  return true;
}

}  // namespace foundation
