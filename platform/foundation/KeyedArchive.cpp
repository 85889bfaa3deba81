/*
 * Turns Codable objects into a binary property list and back. On writing, the root encodes itself
 * into a Writer, whose record is then wrapped in an envelope of archiver name, version and top
 * record; nested objects go through a Writer of their own and are stored as bare dictionaries
 * without an envelope. On reading, the envelope is checked first and only its top record reaches
 * the Reader, which looks up values by key.
 */
#include "platform/foundation/KeyedArchive.h"

#include "platform/foundation/PropertyList.h"

namespace foundation {

namespace {

constexpr const char* kArchiverKey = "$archiver";
constexpr const char* kArchiverName = "BrimelKeyedArchive";
constexpr const char* kVersionKey = "$version";
constexpr int kVersion = 1;
constexpr const char* kTopKey = "$top";

// Each inner pair starts with a string, so the braces build a dictionary and not an array of
// arrays.
Value wrapped(const Value& record) {
  return {{kArchiverKey, kArchiverName}, {kVersionKey, kVersion}, {kTopKey, record}};
}

// The top record of an archive, or nullopt when the value is no archive.
std::optional<Value> topRecord(std::optional<Value> archive) {
  if (!archive || stringValue(*archive, kArchiverKey) != kArchiverName) {
    return std::nullopt;
  }
  const Value* top = find(*archive, kTopKey);
  if (!top || !top->is_object()) {
    return std::nullopt;
  }
  // The archive is this function's own copy, so the record can be moved out of it; top is a
  // pointer to const and would force a copy.
  return std::move(archive->at(kTopKey));
}

// Text as an archive can keep it: a NUL, which no property list holds,
// becomes U+FFFD, so that what is read can be written again.
std::string storableText(std::string text) {
  // The search resumes where the replacement was put, which holds no NUL, so the loop ends. Each
  // replacement adds two bytes: the three bytes a, NUL, b become five.
  for (std::size_t at = text.find('\0'); at != std::string::npos; at = text.find('\0', at)) {
    text.replace(at, 1, "\xEF\xBF\xBD");
  }
  return text;
}

// The same for every text and key inside a value.
Value storableValue(const Value& value) {
  if (value.is_string()) {
    return storableText(value.get<std::string>());
  }
  if (value.is_array()) {
    Value array = Value::array();
    for (const Value& element : value) {
      array.push_back(storableValue(element));
    }
    return array;
  }
  if (value.is_object()) {
    Value object = Value::object();
    for (const auto& [key, element] : value.items()) {
      // Keys that differ only in NUL against U+FFFD become one key here, and the one visited later
      // keeps its value.
      object[storableText(key)] = storableValue(element);
    }
    return object;
  }
  return value;
}

}  // namespace

std::optional<std::string> KeyedArchive::archivedData(const Codable& root) {
  Writer writer;
  root.encodeWithCoder(writer);
  return writer.archivedData();
}

bool KeyedArchive::archiveToFile(const Codable& root, const std::filesystem::path& path) {
  Writer writer;
  root.encodeWithCoder(writer);
  return writer.archiveToFile(path);
}

// Writer

void KeyedArchive::Writer::encodeString(std::string_view key, std::string_view value) {
  // Encoding a key again replaces its earlier value, here and in the other encode methods.
  _record[std::string(key)] = storableText(std::string(value));
}

void KeyedArchive::Writer::encodeInteger(std::string_view key, std::int64_t value) {
  _record[std::string(key)] = value;
}

void KeyedArchive::Writer::encodeFloat(std::string_view key, float value) {
  // Every float has an exact double, so widening loses nothing: 0.1f is kept as about
  // 0.100000001490116, not as 0.1.
  _record[std::string(key)] = static_cast<double>(value);
}

void KeyedArchive::Writer::encodeDouble(std::string_view key, double value) {
  _record[std::string(key)] = value;
}

void KeyedArchive::Writer::encodeBool(std::string_view key, bool value) {
  _record[std::string(key)] = value;
}

void KeyedArchive::Writer::encodeBytes(std::string_view key, std::string_view bytes) {
  // Data may hold a NUL, so the bytes skip the replacement that encodeString makes.
  _record[std::string(key)] = PropertyList::dataValue(bytes);
}

void KeyedArchive::Writer::encodePoint(std::string_view key, Point value) {
  _record[std::string(key)] = toString(value);
}

void KeyedArchive::Writer::encodeSize(std::string_view key, Size value) {
  _record[std::string(key)] = toString(value);
}

void KeyedArchive::Writer::encodeRect(std::string_view key, const Rect& value) {
  _record[std::string(key)] = toString(value);
}

void KeyedArchive::Writer::encodeValue(std::string_view key, const Value& value) {
  // An earlier value under the key goes too. decodeValue gives null for a missing key, so a null
  // still reads back as null.
  if (value.is_null()) {
    _record.erase(std::string(key));
    return;
  }
  _record[std::string(key)] = storableValue(value);
}

void KeyedArchive::Writer::encodeRecord(std::string_view key, const Codable& record) {
  _record[std::string(key)] = recordOf(record);
}

// A fresh Writer gives the nested record its own keys, so parent and child can both use "title"
// without a clash.
Value KeyedArchive::Writer::recordOf(const Codable& record) {
  Writer nested;
  record.encodeWithCoder(nested);
  // A member of a local is not moved on return by itself; without std::move the whole record would
  // be copied.
  return std::move(nested._record);
}

// The envelope gets a copy of the record, so this Writer can go on encoding and be archived again.
std::optional<std::string> KeyedArchive::Writer::archivedData() const {
  return PropertyList::serialize(wrapped(_record), PropertyList::Format::Binary);
}

bool KeyedArchive::Writer::archiveToFile(const std::filesystem::path& path) const {
  return PropertyList::writeFile(path, wrapped(_record), PropertyList::Format::Binary);
}

// Reader

KeyedArchive::Reader::Reader(Value record)
    : _record(record.is_object() ? std::move(record) : Value::object()) {}

// Unlike fromFile, this has no file to set aside, so bytes that are no archive just give nullopt.
std::optional<KeyedArchive::Reader> KeyedArchive::Reader::fromData(std::string_view bytes) {
  auto top = topRecord(PropertyList::parse(bytes));
  return top ? std::optional<Reader>(Reader(std::move(*top))) : std::nullopt;
}

std::optional<KeyedArchive::Reader> KeyedArchive::Reader::fromFile(
    const std::filesystem::path& path) {
  auto archive = PropertyList::readStoredDictionary(path);
  if (!archive) {
    return std::nullopt;
  }
  auto top = topRecord(std::move(archive));
  // The file was read as a dictionary but lacks the archiver name or a dictionary as top record,
  // so it is moved aside here.
  if (!top) {
    PropertyList::setAsideDamagedFile(path);
    return std::nullopt;
  }
  return Reader(std::move(*top));
}

bool KeyedArchive::Reader::containsValueForKey(std::string_view key) const {
  return hasKey(_record, key);
}

std::string KeyedArchive::Reader::decodeString(std::string_view key) const {
  // Cleaned on reading as well, because a Reader can be made over a record that no Writer has
  // cleaned.
  return storableText(stringValue(_record, key));
}

std::int64_t KeyedArchive::Reader::decodeInteger(std::string_view key) const {
  return integerValue(_record, key);
}

float KeyedArchive::Reader::decodeFloat(std::string_view key) const {
  return floatValue(_record, key);
}

double KeyedArchive::Reader::decodeDouble(std::string_view key) const {
  return doubleValue(_record, key);
}

bool KeyedArchive::Reader::decodeBool(std::string_view key) const {
  return boolValue(_record, key);
}

std::string KeyedArchive::Reader::decodeBytes(std::string_view key) const {
  // A missing key and a value that is not data both read as empty; containsValueForKey tells a
  // missing key from empty bytes.
  const Value* value = find(_record, key);
  if (!value) {
    return {};
  }
  return PropertyList::bytesOf(*value).value_or(std::string());
}

Point KeyedArchive::Reader::decodePoint(std::string_view key) const {
  return pointFromString(stringValue(_record, key));
}

Size KeyedArchive::Reader::decodeSize(std::string_view key) const {
  return sizeFromString(stringValue(_record, key));
}

Rect KeyedArchive::Reader::decodeRect(std::string_view key) const {
  return rectFromString(stringValue(_record, key));
}

Value KeyedArchive::Reader::decodeValue(std::string_view key) const {
  const Value* value = find(_record, key);
  return value ? *value : Value();
}

std::optional<KeyedArchive::Reader> KeyedArchive::Reader::recordReader(
    std::string_view key) const {
  const Value* value = find(_record, key);
  // Being a dictionary is not enough for a record: data and dates are ruled out too, so that
  // neither is decoded as a nested object.
  if (!value || !value->is_object() || PropertyList::isData(*value) ||
      PropertyList::isDate(*value)) {
    return std::nullopt;
  }
  // The new Reader holds its own copy of the record and may outlive this one.
  return Reader(*value);
}

std::vector<KeyedArchive::Reader> KeyedArchive::Reader::recordReaders(
    std::string_view key) const {
  std::vector<Reader> readers;
  const Value* value = find(_record, key);
  if (!value || !value->is_array()) {
    return readers;
  }
  for (const auto& element : *value) {
    // Skipped elements leave no gap, so positions can shift: from record, 5, record come two
    // readers, the second one for element 2.
    if (element.is_object() && !PropertyList::isData(element) && !PropertyList::isDate(element)) {
      readers.emplace_back(element);
    }
  }
  return readers;
}

}  // namespace foundation
