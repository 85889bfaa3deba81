/*
 * Converts between Value trees and property lists in XML or binary form, and reads and writes such
 * files. Data, dates and UIDs are carried in a Value as objects with one reserved key. XML input
 * is parsed by libplist and copied by toValue, binary input goes to BinaryPropertyListReader, and
 * output is built by toNode and then written by the library. A part that cannot be converted fails
 * the whole document, so callers get nullopt and not a partial tree.
 */
#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <system_error>

#include "platform/foundation/BinaryPropertyListReader.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Text.h"

namespace foundation {

namespace {

// A tag counts only as the sole member of an object and with a value of the right kind. {"$date":
// 5} is a date, but with a second member it is an ordinary dictionary.
constexpr const char* kDataKey = "$data";
constexpr const char* kDateKey = "$date";
constexpr const char* kUIDKey = "$uid";
// Property list dates count from 2001-01-01, Value dates from 1970-01-01.
constexpr double kSecondsFrom1970To2001 = 978307200.0;
// Deeper nesting than this is refused rather than risking the stack.
constexpr std::size_t kMaxDepth = 512;

// Frees a node with all that hangs under it, so a child must be released from its own Node once a
// container has taken it, or it would be freed twice.
struct NodeDeleter {
  void operator()(void* node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// For the dictionary iterator and the key copies, which libplist allocates with malloc and leaves
// to the caller.
struct MallocDeleter {
  void operator()(void* memory) const { std::free(memory); }
};
struct XMLDeleter {
  void operator()(char* text) const { plist_to_xml_free(text); }
};
struct BinaryDeleter {
  void operator()(char* bytes) const { plist_to_bin_free(bytes); }
};

// The library expects well-formed UTF-8 (it reads past a cut sequence), and
// so does text read back: ill-formed sequences become U+FFFD both ways.
std::string wellFormedPlistText(std::string_view bytes) {
  return text::isValidUTF8(bytes) ? std::string(bytes) : text::fromUTF16(text::toUTF16(bytes));
}

// The result points into value and is good only as long as value lives unchanged.
const Value* taggedMember(const Value& value, const char* tag) {
  if (!value.is_object() || value.size() != 1) {
    return nullptr;
  }
  auto it = value.find(tag);
  return it == value.end() ? nullptr : &*it;
}

// An integer node above the signed range: libplist marks such a value as
// unsigned only when it reads it from text, so the node is made that way.
Node unsignedNode(std::uint64_t value) {
  std::string xml = "<plist version=\"1.0\"><integer>" + std::to_string(value) +
                    "</integer></plist>";
  // Stays null if the parser refuses the text, which toNode's caller then sees as a failed
  // conversion.
  plist_t node = nullptr;
  plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &node);
  return Node(node);
}

// Whether an integer node with the top bit set holds a negative number: the
// library writes negative numbers with a sign and unsigned ones without.
bool isNegativeInteger(plist_t node) {
  char* text = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(node, &text, &length);
  std::unique_ptr<char, XMLDeleter> owner(text);
  if (!text) {
    // Without text to look at, the number is taken as signed.
    return true;
  }
  return std::string_view(text, length).find("<integer>-") != std::string_view::npos;
}

// Splits the distance from 2001 into 32-bit seconds and microseconds, and gives null for a date
// that does not fit.
Node dateNode(double secondsSince1970) {
  double since2001 = secondsSince1970 - kSecondsFrom1970To2001;
  // NaN has to be caught here: it compares false with both bounds below and would reach the
  // integer cast, which is undefined for it.
  if (!std::isfinite(since2001)) {
    return nullptr;
  }
  // Truncation rounds toward zero, so both parts carry the same sign: -1.25 gives -1 second and
  // -250000 microseconds.
  double whole = std::trunc(since2001);
  if (whole < std::numeric_limits<std::int32_t>::min() ||
      whole > std::numeric_limits<std::int32_t>::max()) {
    return nullptr;
  }
  auto seconds = static_cast<std::int32_t>(whole);
  // The same sign as the seconds; the library takes it that way.
  auto micro = static_cast<std::int32_t>(std::llround((since2001 - whole) * 1e6));
  // Rounding can fill a whole second: 1.9999999 gives 1 second and 1000000 microseconds, which
  // becomes 2 and 0. The carry is added in 64 bits so that a step past the 32-bit range is seen
  // instead of overflowing.
  if (micro >= 1000000 || micro <= -1000000) {
    micro = 0;
    std::int64_t carried = static_cast<std::int64_t>(seconds) + (since2001 > 0 ? 1 : -1);
    if (carried < std::numeric_limits<std::int32_t>::min() ||
        carried > std::numeric_limits<std::int32_t>::max()) {
      return nullptr;
    }
    seconds = static_cast<std::int32_t>(carried);
  }
  return Node(plist_new_date(seconds, micro));
}

double dateSeconds(plist_t node) {
  std::int32_t seconds = 0;
  std::int32_t micro = 0;
  plist_get_date_val(node, &seconds, &micro);
  // The library answers the fraction without its sign. (A date less than a
  // second before 2001 therefore reads as the same distance after it.)
  double fraction = micro / 1e6;
  // Moves the fraction away from zero, as dateNode split it: -1 second and 250000 microseconds
  // read as -1.25.
  double since2001 = seconds < 0 ? seconds - fraction : seconds + fraction;
  return since2001 + kSecondsFrom1970To2001;
}

// Builds the node tree depth first. Null means that something below has no property list form: a
// null value, text or a key holding a NUL, data with bad base64, a date out of range, or nesting
// that is too deep. Each container passes that null up, and its Node frees what was built so far.
Node toNode(const Value& value, std::size_t depth) {
  // The root has depth 0, so a value at depth 512 is still taken and one at 513 is refused.
  if (depth > kMaxDepth) {
    return nullptr;
  }
  switch (value.type()) {
    case Value::value_t::boolean:
      return Node(plist_new_bool(value.get<bool>() ? 1 : 0));
    case Value::value_t::number_integer:
      // The cast keeps the bits: -1 is handed over as 18446744073709551615, and toValue's cast
      // back restores it.
      return Node(plist_new_uint(static_cast<std::uint64_t>(value.get<std::int64_t>())));
    case Value::value_t::number_unsigned: {
      auto number = value.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return unsignedNode(number);
      }
      return Node(plist_new_uint(number));
    }
    case Value::value_t::number_float:
      return Node(plist_new_real(value.get<double>()));
    case Value::value_t::string: {
      const auto& text = value.get_ref<const std::string&>();
      // The node is made from a C string, so text after a NUL would be lost without notice.
      // Refusing it keeps the loss visible; keys get the same check below.
      if (text.find('\0') != std::string::npos) {
        return nullptr;
      }
      return Node(plist_new_string(wellFormedPlistText(text).c_str()));
    }
    case Value::value_t::binary: {
      const auto& bytes = value.get_binary();
      return Node(plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    case Value::value_t::array: {
      Node array(plist_new_array());
      for (const auto& element : value) {
        Node child = toNode(element, depth + 1);
        if (!child) {
          return nullptr;
        }
        plist_array_append_item(array.get(), child.release());
      }
      return array;
    }
    case Value::value_t::object: {
      // The tagged forms are tested before the general case, or they would be written as
      // dictionaries with a "$data", "$date" or "$uid" key.
      if (PropertyList::isData(value)) {
        auto bytes = PropertyList::bytesOf(value);
        if (!bytes) {
          return nullptr;
        }
        return Node(plist_new_data(bytes->data(), bytes->size()));
      }
      if (PropertyList::isDate(value)) {
        // The optional is filled here, because secondsSince1970 fails only when isDate does.
        return dateNode(*PropertyList::secondsSince1970(value));
      }
      if (PropertyList::isUID(value)) {
        return Node(plist_new_uid(value.at(kUIDKey).get<std::uint64_t>()));
      }
      Node dictionary(plist_new_dict());
      for (const auto& [key, element] : value.items()) {
        if (key.find('\0') != std::string::npos) {
          return nullptr;
        }
        Node child = toNode(element, depth + 1);
        if (!child) {
          return nullptr;
        }
        plist_dict_set_item(dictionary.get(), wellFormedPlistText(key).c_str(), child.release());
      }
      return dictionary;
    }
    // A property list has no null, so one null member makes the whole document fail rather than
    // dropping out of it.
    case Value::value_t::null:
    case Value::value_t::discarded:
      break;
  }
  return nullptr;
}

// Copies a node and its children into a Value and leaves ownership of the nodes with the caller. A
// null node, as left by a failed parse, gives nullopt, and so does any child that cannot be
// converted.
std::optional<Value> toValue(plist_t node, std::size_t depth) {
  if (!node || depth > kMaxDepth) {
    return std::nullopt;
  }
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      std::uint8_t flag = 0;
      plist_get_bool_val(node, &flag);
      return Value(flag != 0);
    }
    case PLIST_UINT: {
      std::uint64_t number = 0;
      plist_get_uint_val(node, &number);
      // With the top bit set, the same 64 bits can mean a negative or a large unsigned number.
      // Only then is the node rendered as XML to find out, since smaller numbers read the same
      // either way.
      if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) &&
          !isNegativeInteger(node)) {
        return Value(number);
      }
      return Value(static_cast<std::int64_t>(number));
    }
    case PLIST_REAL: {
      double number = 0;
      plist_get_real_val(node, &number);
      return Value(number);
    }
    case PLIST_STRING: {
      std::uint64_t length = 0;
      // This pointer belongs to the node, so it is copied and not freed, unlike the key string in
      // the next case.
      const char* text = plist_get_string_ptr(node, &length);
      return Value(wellFormedPlistText(std::string_view(text ? text : "", text ? length : 0)));
    }
    case PLIST_KEY: {
      char* key = nullptr;
      plist_get_key_val(node, &key);
      std::unique_ptr<char, MallocDeleter> owner(key);
      return Value(wellFormedPlistText(key ? key : ""));
    }
    case PLIST_DATE:
      return PropertyList::dateValue(dateSeconds(node));
    case PLIST_DATA: {
      std::uint64_t length = 0;
      const char* bytes = plist_get_data_ptr(node, &length);
      return PropertyList::dataValue(std::string_view(bytes ? bytes : "", bytes ? length : 0));
    }
    case PLIST_UID: {
      std::uint64_t uid = 0;
      plist_get_uid_val(node, &uid);
      return PropertyList::uidValue(uid);
    }
    case PLIST_ARRAY: {
      Value array = Value::array();
      std::uint32_t count = plist_array_get_size(node);
      for (std::uint32_t index = 0; index < count; ++index) {
        auto element = toValue(plist_array_get_item(node, index), depth + 1);
        if (!element) {
          return std::nullopt;
        }
        array.push_back(std::move(*element));
      }
      return array;
    }
    case PLIST_DICT: {
      Value dictionary = Value::object();
      plist_dict_iter iterator = nullptr;
      plist_dict_new_iter(node, &iterator);
      std::unique_ptr<void, MallocDeleter> iteratorOwner(iterator);
      if (!iterator) {
        return std::nullopt;
      }
      while (true) {
        char* key = nullptr;
        plist_t child = nullptr;
        plist_dict_next_item(node, iterator, &key, &child);
        // The key is a fresh copy on each turn and is owned at once, so the early returns below
        // free it too. The child still belongs to the dictionary.
        std::unique_ptr<char, MallocDeleter> keyOwner(key);
        // A null child marks the end of the iteration.
        if (!child) {
          break;
        }
        auto element = toValue(child, depth + 1);
        if (!element || !key) {
          return std::nullopt;
        }
        dictionary[wellFormedPlistText(key)] = std::move(*element);
      }
      return dictionary;
    }
    default:
      break;
  }
  return std::nullopt;
}

// The library parses recursively: nesting deeper than kMaxDepth is refused
// before it sees the bytes. Markup inside comments is counted too, which only
// makes odd files fail.
bool xmlNestingWithin(std::string_view text, std::size_t limit) {
  // Counts open array and dict tags without parsing: "<array><dict/></array>" reaches depth 1,
  // because a self-closed element holds nothing and is not counted.
  std::size_t depth = 0;
  std::size_t position = 0;
  while ((position = text.find('<', position)) != std::string_view::npos) {
    ++position;
    bool closing = position < text.size() && text[position] == '/';
    // Starts after the slash of a closing tag, so the same name test serves both kinds.
    std::string_view name = text.substr(closing ? position + 1 : position);
    if (!name.starts_with("array") && !name.starts_with("dict")) {
      continue;
    }
    std::size_t end = name.find('>');
    if (end == std::string_view::npos) {
      return true;  // unfinished markup: the parser refuses it
    }
    bool empty = end > 0 && name[end - 1] == '/';
    if (closing) {
      // Held at zero, since a stray closing tag would otherwise wrap the unsigned count to a huge
      // depth.
      depth = depth > 0 ? depth - 1 : 0;
    } else if (!empty && ++depth > limit) {
      return false;
    }
  }
  return true;
}

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::optional<Value> PropertyList::parse(std::string_view bytes) {
  // The library takes a 32-bit length, so larger input is refused here rather than cut by the cast
  // below.
  if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
    return std::nullopt;
  }
  // Binary files are read without the library, which trusts them too far
  // (a key holding a NUL stops the process).
  if (BinaryPropertyListReader::isBinary(bytes)) {
    return BinaryPropertyListReader::read(bytes, kMaxDepth);
  }
  // Looser than toValue, which sets the exact limit. The root is level 1 in this scan but depth 0
  // there, so 513 nested arrays with nothing in the innermost pass both.
  if (!xmlNestingWithin(bytes, kMaxDepth + 2)) {
    return std::nullopt;
  }
  plist_t root = nullptr;
  plist_from_xml(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
  Node owner(root);
  return toValue(root, 0);
}

std::optional<std::string> PropertyList::serialize(const Value& value, Format format) {
  Node root = toNode(value, 0);
  if (!root) {
    return std::nullopt;
  }
  char* bytes = nullptr;
  std::uint32_t length = 0;
  // The two formats are kept apart because each buffer has its own free function. Either one is
  // copied into the string before its owner frees it.
  if (format == Format::XML) {
    plist_to_xml(root.get(), &bytes, &length);
    std::unique_ptr<char, XMLDeleter> owner(bytes);
    if (!bytes) {
      return std::nullopt;
    }
    return std::string(bytes, length);
  }
  plist_to_bin(root.get(), &bytes, &length);
  std::unique_ptr<char, BinaryDeleter> owner(bytes);
  if (!bytes) {
    return std::nullopt;
  }
  return std::string(bytes, length);
}

std::optional<Value> PropertyList::readFile(const std::filesystem::path& path) {
  auto bytes = FileManager::readFile(path);
  if (!bytes) {
    return std::nullopt;
  }
  return parse(*bytes);
}

bool PropertyList::writeFile(const std::filesystem::path& path, const Value& value,
                             Format format, unsigned mode, FileManager::Durability durability) {
  auto bytes = serialize(value, format);
  // When the value cannot be serialized, the write is not attempted and the file on disk stays as
  // it was.
  return bytes && FileManager::writeAtomically(path, *bytes, mode, durability);
}

std::optional<Value> PropertyList::readStoredDictionary(const std::filesystem::path& path) {
  auto bytes = FileManager::readFile(path);
  if (!bytes) {
    return std::nullopt;
  }
  auto stored = parse(*bytes);
  // Content that does not parse, or has an array at its root, is moved aside, so a later write to
  // this path does not replace it. A file that could not be read at all stays where it is.
  if (stored && stored->is_object()) {
    return stored;
  }
  setAsideDamagedFile(path);
  return std::nullopt;
}

bool PropertyList::setAsideDamagedFile(const std::filesystem::path& path) {
  std::error_code error;
  // Renaming replaces an earlier damaged copy, so only the latest is kept. Failure is reported
  // through error and not thrown.
  std::filesystem::rename(path, damagedFilePath(path), error);
  return !error;
}

std::filesystem::path PropertyList::damagedFilePath(const std::filesystem::path& path) {
  std::filesystem::path damaged = path;
  // Appends to the name without a separator: "a/b.plist" becomes "a/b.plist.damaged" in the same
  // directory.
  damaged += ".damaged";
  return damaged;
}

Value PropertyList::dataValue(std::string_view bytes) {
  // The inner braces are one key and value pair, which makes an object with that single member.
  return Value{{kDataKey, base64Encode(bytes)}};
}

bool PropertyList::isData(const Value& value) {
  const Value* member = taggedMember(value, kDataKey);
  // Looks only at the member's type. Text that is not valid base64 still counts as data, and then
  // bytesOf gives nullopt.
  return member && member->is_string();
}

std::optional<std::string> PropertyList::bytesOf(const Value& value) {
  if (!isData(value)) {
    return std::nullopt;
  }
  return base64Decode(value.at(kDataKey).get_ref<const std::string&>());
}

Value PropertyList::dateValue(double secondsSince1970) {
  return Value{{kDateKey, secondsSince1970}};
}

bool PropertyList::isDate(const Value& value) {
  const Value* member = taggedMember(value, kDateKey);
  // Whole numbers count as well as fractions; secondsSince1970 converts both to double.
  return member && member->is_number();
}

std::optional<double> PropertyList::secondsSince1970(const Value& value) {
  if (!isDate(value)) {
    return std::nullopt;
  }
  return value.at(kDateKey).get<double>();
}

Value PropertyList::uidValue(std::uint64_t uid) { return Value{{kUIDKey, uid}}; }

bool PropertyList::isUID(const Value& value) {
  const Value* member = taggedMember(value, kUIDKey);
  // An integer may be stored as signed even when it is not negative, so both kinds are accepted
  // and only negative ones are refused.
  return member && (member->is_number_unsigned() ||
                    (member->is_number_integer() && member->get<std::int64_t>() >= 0));
}

std::string PropertyList::base64Encode(std::string_view bytes) {
  std::string text;
  // Four characters for each started group of three bytes: 4 bytes need (4 + 2) / 3 * 4 = 8.
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t index = 0;
  auto byte = [&](std::size_t at) {
    // Goes through unsigned char, because a negative char would spread its sign over the upper
    // bits of the group.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]));
  };
  for (; index + 3 <= bytes.size(); index += 3) {
    // Three bytes form 24 bits, read out six at a time: "abc" is 0x616263, which splits into 24,
    // 22, 9 and 35 and gives "YWJj".
    std::uint32_t group = byte(index) << 16 | byte(index + 1) << 8 | byte(index + 2);
    text += kAlphabet[group >> 18 & 63];
    text += kAlphabet[group >> 12 & 63];
    text += kAlphabet[group >> 6 & 63];
    text += kAlphabet[group & 63];
  }
  std::size_t rest = bytes.size() - index;
  if (rest > 0) {
    // Missing bytes count as zero bits and their characters become '=': "a" gives "YQ==" and "ab"
    // gives "YWI=".
    std::uint32_t group = byte(index) << 16 | (rest == 2 ? byte(index + 1) << 8 : 0);
    text += kAlphabet[group >> 18 & 63];
    text += kAlphabet[group >> 12 & 63];
    text += rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
    text += '=';
  }
  return text;
}

std::optional<std::string> PropertyList::base64Decode(std::string_view text) {
  std::array<int, 256> values{};
  // Marks characters outside the alphabet, so that zero can stand for 'A'.
  values.fill(-1);
  for (std::size_t index = 0; index < kAlphabet.size(); ++index) {
    values[static_cast<unsigned char>(kAlphabet[index])] = static_cast<int>(index);
  }
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int bits = 0;
  bool padding = false;
  for (char character : text) {
    if (character == ' ' || character == '\t' || character == '\r' || character == '\n') {
      continue;
    }
    if (character == '=') {
      // Only the order is checked: a letter after '=' is refused, but the number of '=' is not
      // counted, so "YQ" decodes like "YQ==".
      padding = true;
      continue;
    }
    int value = values[static_cast<unsigned char>(character)];
    if (value < 0 || padding) {
      return std::nullopt;
    }
    // Fewer than 8 bits are waiting at this point, so the mask drops only bits already written
    // out.
    group = (group << 6 | static_cast<std::uint32_t>(value)) & 0xFFFFFF;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // Takes the oldest 8 waiting bits. For "YQ" the 12 bits yield 'a', and the 4 left over are
      // ignored.
      bytes += static_cast<char>(group >> bits & 0xFF);
    }
  }
  // Six leftover bits cannot end a byte: the text was cut.
  if (bits >= 6) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace foundation
