/*
 * Reads loosely typed JSON values as numbers, text, bools or containers, and compares them by
 * meaning. The conversions switch on the stored type and hand text to small parsers that accept a
 * leading number and ignore what follows. The overloads taking a key look it up with find() and
 * then use the single-value conversion. Loose comparison takes a stricter path, where text counts
 * as a number only if all of it is one. Accessors that return references point either into the
 * caller's value or at shared constants that live until the program ends.
 */
#include "platform/foundation/Value.h"

#include "platform/foundation/JSONReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace foundation {

namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
// 2^63, one more than kInt64Max, so it only fits in an unsigned type.
constexpr std::uint64_t kInt64MinMagnitude = std::uint64_t{1} << 63;

// Bytes taken by the Unicode white space character starting at index, or 0.
std::size_t blankLength(std::string_view text, std::size_t index) {
  // Positions past the end read as 0, which matches none of the tests below, so a sequence cut off
  // by the end of the text is not a blank. The cast matters where char is signed, as 0xC2 would
  // otherwise be negative.
  const auto byte = [&](std::size_t offset) -> unsigned char {
    return index + offset < text.size() ? static_cast<unsigned char>(text[index + offset]) : 0;
  };
  const unsigned char first = byte(0);
  if (first == ' ' || (first >= '\t' && first <= '\r')) {
    return 1;
  }
  if (first == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) {
    return 2;  // U+0085, U+00A0
  }
  if (first == 0xE1 && byte(1) == 0x9A && byte(2) == 0x80) {
    return 3;  // U+1680
  }
  if (first == 0xE2 && byte(1) == 0x80) {
    const unsigned char third = byte(2);
    if ((third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 || third == 0xAF) {
      return 3;  // U+2000..U+200A, U+2028, U+2029, U+202F
    }
  }
  if (first == 0xE2 && byte(1) == 0x81 && byte(2) == 0x9F) {
    return 3;  // U+205F
  }
  if (first == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) {
    return 3;  // U+3000
  }
  return 0;
}

// Returns the index of the first non-blank, or the text's size if there is none. The loop ends at
// the end of the text because blankLength() gives 0 there.
std::size_t skipBlanks(std::string_view text) {
  std::size_t index = 0;
  while (std::size_t length = blankLength(text, index)) {
    index += length;
  }
  return index;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Drops the fraction toward zero, so -2.9 becomes -2. NaN and out-of-range numbers are handled
// first because casting them to an integer is undefined.
std::int64_t clampToInt64(double number) {
  if (std::isnan(number)) {
    return 0;
  }
  // 2^63 is exact in a double; anything at or above it does not fit.
  if (number >= 9223372036854775808.0) {
    return kInt64Max;
  }
  // Strictly less, since -2^63 itself is representable and can go through the cast.
  if (number < -9223372036854775808.0) {
    return kInt64Min;
  }
  return static_cast<std::int64_t>(number);
}

int clampToInt(std::int64_t number) {
  if (number > std::numeric_limits<int>::max()) {
    return std::numeric_limits<int>::max();
  }
  if (number < std::numeric_limits<int>::min()) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(number);
}

// Takes digits only, so " -12abc" gives -12, "1e3" gives 1, and text without leading digits gives
// 0.
std::int64_t parseInteger(std::string_view text) {
  std::size_t index = skipBlanks(text);
  bool negative = false;
  if (index < text.size() && (text[index] == '+' || text[index] == '-')) {
    negative = text[index] == '-';
    ++index;
  }
  // The negative range reaches one further than the positive one, so the limit depends on the
  // sign.
  const std::uint64_t limit = negative ? kInt64MinMagnitude : static_cast<std::uint64_t>(kInt64Max);
  std::uint64_t magnitude = 0;
  bool overflow = false;
  for (; index < text.size() && isDigit(text[index]); ++index) {
    const auto digit = static_cast<std::uint64_t>(text[index] - '0');
    // This is magnitude * 10 + digit > limit, rearranged so that nothing can wrap. For a positive
    // number at 922337203685477580, a next digit 7 gives a bound of 922337203685477580 and fits,
    // while 8 gives 922337203685477579 and overflows.
    if (overflow || magnitude > (limit - digit) / 10) {
      overflow = true;
      continue;
    }
    magnitude = magnitude * 10 + digit;
  }
  if (overflow) {
    return negative ? kInt64Min : kInt64Max;
  }
  if (negative) {
    // 2^63 cannot be cast to a positive int64 and then negated, so the minimum is returned
    // directly.
    return magnitude == kInt64MinMagnitude ? kInt64Min : -static_cast<std::int64_t>(magnitude);
  }
  return static_cast<std::int64_t>(magnitude);
}

// The longest decimal number at the start of text (no blanks, no sign):
// digits, an optional fraction and an optional exponent with digits.
struct DecimalScan {
  std::size_t length = 0;  // 0 when there is no number
  bool integral = true;    // no fraction and no exponent
  long exponentEstimate = 0;  // roughly log10 of the value, for range errors
};

// Measures the number without converting it. "12.5e3x" gives length 6, integral false and
// exponentEstimate 5, from two integer digits plus the exponent 3.
DecimalScan scanDecimal(std::string_view text) {
  DecimalScan scan;
  std::size_t index = 0;
  std::size_t mantissaDigits = 0;
  long leadingIntegerDigits = 0;  // significant digits before the point
  long fractionZeros = 0;         // zeros after the point before the first significant digit
  bool significant = false;
  for (; index < text.size() && isDigit(text[index]); ++index, ++mantissaDigits) {
    if (text[index] != '0') {
      significant = true;
    }
    if (significant) {
      ++leadingIntegerDigits;
    }
  }
  if (index < text.size() && text[index] == '.') {
    std::size_t fractionIndex = index + 1;
    std::size_t fractionDigits = 0;
    for (; fractionIndex < text.size() && isDigit(text[fractionIndex]); ++fractionIndex, ++fractionDigits) {
      // Only zeros ahead of the first significant digit shift the magnitude; once a non-zero digit
      // has been seen, here or before the point, zeros are ordinary digits.
      if (!significant && text[fractionIndex] == '0') {
        ++fractionZeros;
      } else {
        significant = true;
      }
    }
    // The point needs a digit on at least one side: "5." and ".5" are numbers, "." is not.
    if (mantissaDigits + fractionDigits > 0) {
      mantissaDigits += fractionDigits;
      index = fractionIndex;
      scan.integral = false;
    }
  }
  if (mantissaDigits == 0) {
    return scan;
  }
  long exponent = 0;
  if (index < text.size() && (text[index] == 'e' || text[index] == 'E')) {
    std::size_t exponentIndex = index + 1;
    bool negative = false;
    if (exponentIndex < text.size() && (text[exponentIndex] == '+' || text[exponentIndex] == '-')) {
      negative = text[exponentIndex] == '-';
      ++exponentIndex;
    }
    // Without a digit after it the "e" is not part of the number, so "5em" scans as "5" with
    // length 1.
    if (exponentIndex < text.size() && isDigit(text[exponentIndex])) {
      for (; exponentIndex < text.size() && isDigit(text[exponentIndex]); ++exponentIndex) {
        // Stops growing once it reaches 100000, so the exponent stays at or below 999999 and a
        // long run of digits cannot overflow the long. The remaining digits are still consumed.
        if (exponent < 100000) {
          exponent = exponent * 10 + (text[exponentIndex] - '0');
        }
      }
      exponent = negative ? -exponent : exponent;
      index = exponentIndex;
      scan.integral = false;
    }
  }
  scan.length = index;
  // With integer digits the estimate counts them: "123" gives 3. Below one it goes down by the
  // leading fraction zeros: "0.001" gives -2.
  scan.exponentEstimate = leadingIntegerDigits > 0 ? exponent + leadingIntegerDigits : exponent - fractionZeros;
  return scan;
}

// Converts a scanned decimal number; out-of-range values go to infinity or
// zero as the C library does.
double convertDecimal(std::string_view digits, const DecimalScan& scan, bool negative) {
  double result = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + scan.length, result);
  (void)end;
  // from_chars leaves result untouched on a range error and does not say in which direction it
  // failed, so the estimate decides. "1e400" gives 401 and becomes infinity; "1e-400" gives -399
  // and becomes zero.
  if (error == std::errc::result_out_of_range) {
    result = scan.exponentEstimate > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc()) {
    result = 0;
  }
  // The sign is applied last because from_chars does not accept a leading plus. "-0" gives
  // negative zero.
  return negative ? -result : result;
}

// Reads the number at the start, so "1.5kg" gives 1.5. Words such as "inf" and "nan" give 0, and
// "0x10" stops after its first zero, because scanDecimal() knows decimal digits only.
double parseDouble(std::string_view text) {
  std::size_t index = skipBlanks(text);
  bool negative = false;
  if (index < text.size() && (text[index] == '+' || text[index] == '-')) {
    negative = text[index] == '-';
    ++index;
  }
  const std::string_view rest = text.substr(index);
  const DecimalScan scan = scanDecimal(rest);
  if (scan.length == 0) {
    return 0;
  }
  return convertDecimal(rest, scan, negative);
}

// Only the first character after the sign and zeros decides: "007" and "Yes" are true, "00" and
// "no" are false. "0.5" is false too, as the character reached is the point.
bool parseBool(std::string_view text) {
  std::size_t index = skipBlanks(text);
  if (index < text.size() && (text[index] == '+' || text[index] == '-')) {
    ++index;
  }
  while (index < text.size() && text[index] == '0') {
    ++index;
  }
  if (index >= text.size()) {
    return false;
  }
  const char c = text[index];
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// Without a precision, to_chars writes the fewest digits that read back as the same double, which
// fits easily in 64 bytes. It adds no terminator, so the length comes from result.ptr.
std::string shortestText(double number) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, result.ptr);
}

// A number for loose comparison: exact when integral, otherwise a double.
struct Number {
  // Tells which one of the fields below holds the value; the others stay zero.
  enum class Kind { Signed, Unsigned, Floating } kind = Kind::Signed;
  std::int64_t signedValue = 0;
  std::uint64_t unsignedValue = 0;
  double floatingValue = 0;
};

// Bools count as 1 and 0, so true matches both the number 1 and the text "1" in a comparison.
std::optional<Number> numberOf(const Value& value) {
  Number number;
  switch (value.type()) {
    case Value::value_t::boolean:
      number.signedValue = value.get<bool>() ? 1 : 0;
      return number;
    case Value::value_t::number_integer:
      number.signedValue = value.get<std::int64_t>();
      return number;
    case Value::value_t::number_unsigned:
      number.kind = Number::Kind::Unsigned;
      number.unsignedValue = value.get<std::uint64_t>();
      return number;
    case Value::value_t::number_float:
      number.kind = Number::Kind::Floating;
      number.floatingValue = value.get<double>();
      return number;
    default:
      return std::nullopt;
  }
}

// The text must be a number and nothing else ("2.5", "-3", "1e3").
std::optional<Number> numberOfText(std::string_view text) {
  std::size_t index = 0;
  bool negative = false;
  if (index < text.size() && (text[index] == '+' || text[index] == '-')) {
    negative = text[index] == '-';
    ++index;
  }
  const std::string_view rest = text.substr(index);
  const DecimalScan scan = scanDecimal(rest);
  // The scan has to reach the end of the text, so "5abc" is rejected here although integerValue()
  // reads it as 5. Blanks are not skipped either, so " 5" is no number.
  if (scan.length == 0 || scan.length != rest.size()) {
    return std::nullopt;
  }
  Number number;
  if (scan.integral) {
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude);
    (void)end;
    if (error == std::errc()) {
      // Whole numbers keep every digit while they fit: Signed up to kInt64Max, Unsigned above
      // that, and Signed again for exactly -2^63. Anything wider, such as 18446744073709551616,
      // falls through to Floating.
      if (!negative && magnitude > static_cast<std::uint64_t>(kInt64Max)) {
        number.kind = Number::Kind::Unsigned;
        number.unsignedValue = magnitude;
        return number;
      }
      if (magnitude <= static_cast<std::uint64_t>(kInt64Max)) {
        number.signedValue = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
        return number;
      }
      if (negative && magnitude == kInt64MinMagnitude) {
        number.signedValue = kInt64Min;
        return number;
      }
    }
  }
  number.kind = Number::Kind::Floating;
  number.floatingValue = convertDecimal(rest, scan, negative);
  return number;
}

double asDouble(const Number& number) {
  switch (number.kind) {
    case Number::Kind::Signed:
      return static_cast<double>(number.signedValue);
    case Number::Kind::Unsigned:
      return static_cast<double>(number.unsignedValue);
    case Number::Kind::Floating:
      break;
  }
  return number.floatingValue;
}

bool equalNumbers(const Number& left, const Number& right) {
  using Kind = Number::Kind;
  // One floating side makes the comparison a double one, so "1.0" equals 1. Integers beyond 2^53
  // may round here: 9007199254740993 equals 9007199254740992.0. NaN equals nothing, itself
  // included.
  if (left.kind == Kind::Floating || right.kind == Kind::Floating) {
    return asDouble(left) == asDouble(right);
  }
  if (left.kind == right.kind) {
    return left.kind == Kind::Signed ? left.signedValue == right.signedValue
                                     : left.unsignedValue == right.unsignedValue;
  }
  const Number& signedOne = left.kind == Kind::Signed ? left : right;
  const Number& unsignedOne = left.kind == Kind::Signed ? right : left;
  // The sign is checked before the cast, since -1 would turn into 18446744073709551615 and match
  // that unsigned number.
  return signedOne.signedValue >= 0 &&
         static_cast<std::uint64_t>(signedOne.signedValue) == unsignedOne.unsignedValue;
}

// at() returns a reference, so its null has to outlive the call.
const Value& sharedNull() {
  static const Value kNull;
  return kNull;
}

}  // namespace

// Numbers and their text can differ here: the float 1000.0 gives 1000, but the text "1e3" gives 1
// because parseInteger() stops at the "e".
std::int64_t integerValue(const Value& value) {
  switch (value.type()) {
    case Value::value_t::number_integer:
      return value.get<std::int64_t>();
    case Value::value_t::number_unsigned: {
      const auto number = value.get<std::uint64_t>();
      // Unsigned numbers above kInt64Max are clamped, as the cast would make them negative.
      return number > static_cast<std::uint64_t>(kInt64Max) ? kInt64Max : static_cast<std::int64_t>(number);
    }
    case Value::value_t::number_float:
      return clampToInt64(value.get<double>());
    case Value::value_t::boolean:
      return value.get<bool>() ? 1 : 0;
    case Value::value_t::string:
      return parseInteger(value.get_ref<const std::string&>());
    default:
      return 0;
  }
}

// Narrows in two steps, first to 64 bits and then to int, each clamping. With a 32-bit int,
// 3000000000 becomes 2147483647.
int intValue(const Value& value) { return clampToInt(integerValue(value)); }

// Integers beyond 2^53 may lose their lowest digits, as a double cannot hold them all.
double doubleValue(const Value& value) {
  switch (value.type()) {
    case Value::value_t::number_integer:
      return static_cast<double>(value.get<std::int64_t>());
    case Value::value_t::number_unsigned:
      return static_cast<double>(value.get<std::uint64_t>());
    case Value::value_t::number_float:
      return value.get<double>();
    case Value::value_t::boolean:
      return value.get<bool>() ? 1.0 : 0.0;
    case Value::value_t::string:
      return parseDouble(value.get_ref<const std::string&>());
    default:
      return 0;
  }
}

float floatValue(const Value& value) {
  const double number = doubleValue(value);
  // A double outside float's range has no defined cast, so it becomes infinity with the matching
  // sign: 1e39 gives infinity. NaN fails both tests and stays NaN.
  if (number > std::numeric_limits<float>::max()) {
    return std::numeric_limits<float>::infinity();
  }
  if (number < std::numeric_limits<float>::lowest()) {
    return -std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(number);
}

bool boolValue(const Value& value) {
  switch (value.type()) {
    case Value::value_t::boolean:
      return value.get<bool>();
    case Value::value_t::number_integer:
      return value.get<std::int64_t>() != 0;
    case Value::value_t::number_unsigned:
      return value.get<std::uint64_t>() != 0;
    case Value::value_t::number_float: {
      const double number = value.get<double>();
      // NaN compares unequal to 0, so it needs its own test to read as false.
      return number != 0 && !std::isnan(number);
    }
    case Value::value_t::string:
      return parseBool(value.get_ref<const std::string&>());
    default:
      return false;
  }
}

// A finite float's text turns back into the same double through doubleValue().
std::string stringValue(const Value& value) {
  switch (value.type()) {
    case Value::value_t::string:
      return value.get<std::string>();
    case Value::value_t::number_integer:
      return std::to_string(value.get<std::int64_t>());
    case Value::value_t::number_unsigned:
      return std::to_string(value.get<std::uint64_t>());
    case Value::value_t::number_float:
      return shortestText(value.get<double>());
    case Value::value_t::boolean:
      return value.get<bool>() ? "1" : "0";
    default:
      return {};
  }
}

// The pointer refers to the entry inside dictionary, not to a copy, so use it only while that
// entry exists.
const Value* find(const Value& dictionary, std::string_view key) {
  if (!dictionary.is_object()) {
    return nullptr;
  }
  const auto found = dictionary.find(key);
  return found == dictionary.end() ? nullptr : &*found;
}

bool hasKey(const Value& dictionary, std::string_view key) { return find(dictionary, key) != nullptr; }

bool isNull(const Value& dictionary, std::string_view key) {
  const Value* value = find(dictionary, key);
  return value != nullptr && value->is_null();
}

// A missing key, a null and a value that is no number all give 0; callers that must tell them
// apart need find() or isNull().
std::int64_t integerValue(const Value& dictionary, std::string_view key) {
  const Value* value = find(dictionary, key);
  return value ? integerValue(*value) : 0;
}

int intValue(const Value& dictionary, std::string_view key) {
  const Value* value = find(dictionary, key);
  return value ? intValue(*value) : 0;
}

double doubleValue(const Value& dictionary, std::string_view key) {
  const Value* value = find(dictionary, key);
  return value ? doubleValue(*value) : 0;
}

float floatValue(const Value& dictionary, std::string_view key) {
  const Value* value = find(dictionary, key);
  return value ? floatValue(*value) : 0;
}

bool boolValue(const Value& dictionary, std::string_view key) {
  const Value* value = find(dictionary, key);
  return value ? boolValue(*value) : false;
}

std::string stringValue(const Value& dictionary, std::string_view key) {
  const Value* value = find(dictionary, key);
  return value ? stringValue(*value) : std::string();
}

// Lookups can be nested without checks, since a missing level gives the empty dictionary and the
// next lookup finds nothing in it. The result may point into dictionary, so that must outlive it.
const Value& dictValue(const Value& dictionary, std::string_view key) {
  static const Value kEmptyDictionary = Value::object();
  const Value* value = find(dictionary, key);
  return value && value->is_object() ? *value : kEmptyDictionary;
}

// Text or a dictionary under key also gives the empty array, so a loop over the result simply does
// not run.
const Value& arrayValue(const Value& dictionary, std::string_view key) {
  static const Value kEmptyArray = Value::array();
  const Value* value = find(dictionary, key);
  return value && value->is_array() ? *value : kEmptyArray;
}

const Value& at(const Value& array, std::size_t index) {
  // The indexing below does no bounds check on a const array, so the index has to be tested first.
  if (!array.is_array() || index >= array.size()) {
    return sharedNull();
  }
  return array[index];
}

// Containers are settled first, then nulls, then pairs of strings, and only what remains is
// compared as numbers. Each step relies on the earlier ones having returned.
bool looselyEqual(const Value& left, const Value& right) {
  if (left.is_object() || right.is_object()) {
    // With equal sizes and unique keys, finding every left key on the right proves that both have
    // the same keys, so the right side needs no pass of its own.
    if (!left.is_object() || !right.is_object() || left.size() != right.size()) {
      return false;
    }
    for (auto item = left.begin(); item != left.end(); ++item) {
      const Value* other = find(right, item.key());
      if (other == nullptr || !looselyEqual(item.value(), *other)) {
        return false;
      }
    }
    return true;
  }
  if (left.is_array() || right.is_array()) {
    if (!left.is_array() || !right.is_array() || left.size() != right.size()) {
      return false;
    }
    for (std::size_t index = 0; index < left.size(); ++index) {
      if (!looselyEqual(left[index], right[index])) {
        return false;
      }
    }
    return true;
  }
  // A discarded value counts as null. Null equals only null, not 0 or "", although the conversions
  // above read it as those.
  const bool leftEmpty = left.is_null() || left.is_discarded();
  const bool rightEmpty = right.is_null() || right.is_discarded();
  if (leftEmpty || rightEmpty) {
    return leftEmpty && rightEmpty;
  }
  // Two texts must match exactly: "1" and "1.0" differ, though each equals the number 1. The rule
  // is therefore not transitive, so do not use it to group values.
  if (left.is_string() && right.is_string()) {
    return left.get_ref<const std::string&>() == right.get_ref<const std::string&>();
  }
  const auto leftNumber =
      left.is_string() ? numberOfText(left.get_ref<const std::string&>()) : numberOf(left);
  const auto rightNumber =
      right.is_string() ? numberOfText(right.get_ref<const std::string&>()) : numberOf(right);
  // Text that is not a number matches no number, so "abc" does not equal 0 even though
  // integerValue() gives 0 for it.
  return leftNumber && rightNumber && equalNumbers(*leftNumber, *rightNumber);
}

std::optional<Value> parseJSON(std::string_view bytes) {
  return JSONReader::read(bytes);
}

std::string writeJSON(const Value& value, JSONStyle style) {
  // A negative indent makes dump() write everything on one line.
  const int indent = style == JSONStyle::Pretty ? 2 : -1;
  // The false keeps non-ASCII characters as UTF-8 instead of escaping them. The replace handler is
  // needed because dump() throws on invalid UTF-8 by default.
  return value.dump(indent, ' ', false, Value::error_handler_t::replace);
}

}  // namespace foundation
