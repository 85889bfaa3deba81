// Keyed archives: records of keyed values kept in a binary property list.
//
// A model class stores itself by implementing KeyedArchive::Codable:
//
//   class Book : public KeyedArchive::Codable {
//    public:
//     void encodeWithCoder(ArchiveWriter& coder) const override {
//       coder.encodeString("title", _title);
//       coder.encodeRecords("chapters", _chapters);
//     }
//     void initWithCoder(const ArchiveReader& coder) override {
//       _title = coder.decodeString("title");
//       _chapters = coder.decodeRecords<Chapter>("chapters");
//     }
//   };
//
//   KeyedArchive::archiveToFile(book, path);
//   auto again = KeyedArchive::unarchiveFromFile<Book>(path);  // nullptr if missing or damaged
//
// A missing key (or one holding another kind of value) reads as zero, false,
// empty or nullptr. Numbers and their text read alike; text holds no NUL
// (one is written and read as U+FFFD), so any record can be written and a
// record read back can be written again.
// Geometry is kept in its text form ("{{x, y}, {w, h}}"), bytes as
// property-list data.
#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"

namespace foundation {

class KeyedArchive {
 public:
  class Writer;
  class Reader;

  class Codable {
   public:
    virtual ~Codable() = default;
    virtual void encodeWithCoder(Writer& coder) const = 0;
    virtual void initWithCoder(const Reader& coder) = 0;
  };

  static std::optional<std::string> archivedData(const Codable& root);
  static bool archiveToFile(const Codable& root, const std::filesystem::path& path);

  // A fresh T (made by T::create() when it has one) read from the archive.
  template <class T>
  static std::shared_ptr<T> unarchiveFromData(std::string_view bytes);
  template <class T>
  static std::shared_ptr<T> unarchiveFromFile(const std::filesystem::path& path);

  // Makes a T and fills it from reader.
  template <class T>
  static std::shared_ptr<T> make(const Reader& reader);
};

class KeyedArchive::Writer {
 public:
  void encodeString(std::string_view key, std::string_view value);
  void encodeInteger(std::string_view key, std::int64_t value);
  void encodeFloat(std::string_view key, float value);
  void encodeDouble(std::string_view key, double value);
  void encodeBool(std::string_view key, bool value);
  void encodeBytes(std::string_view key, std::string_view bytes);
  void encodePoint(std::string_view key, Point value);
  void encodeSize(std::string_view key, Size value);
  void encodeRect(std::string_view key, const Rect& value);
  // Any property-list value (see PropertyList.h); a null removes the key.
  void encodeValue(std::string_view key, const Value& value);
  void encodeRecord(std::string_view key, const Codable& record);
  // Elements are pointers (shared, unique or plain) to Codable; null ones
  // are left out.
  template <class Records>
  void encodeRecords(std::string_view key, const Records& records);

  // The record written so far, a dictionary.
  const Value& record() const { return _record; }
  // The record as an archive file's bytes; nullopt when a value has no
  // property-list form.
  std::optional<std::string> archivedData() const;
  bool archiveToFile(const std::filesystem::path& path) const;

  static Value recordOf(const Codable& record);

 private:
  Value _record = Value::object();
};

class KeyedArchive::Reader {
 public:
  // A reader over a record; anything but a dictionary reads as empty.
  explicit Reader(Value record = Value::object());

  // nullopt when the bytes or the file are not an archive. A file that is
  // there but holds no archive is damaged: it is moved aside to
  // "<path>.damaged" (see PropertyList::readStoredDictionary).
  static std::optional<Reader> fromData(std::string_view bytes);
  static std::optional<Reader> fromFile(const std::filesystem::path& path);

  bool containsValueForKey(std::string_view key) const;
  std::string decodeString(std::string_view key) const;
  std::int64_t decodeInteger(std::string_view key) const;
  float decodeFloat(std::string_view key) const;
  double decodeDouble(std::string_view key) const;
  bool decodeBool(std::string_view key) const;
  std::string decodeBytes(std::string_view key) const;
  Point decodePoint(std::string_view key) const;
  Size decodeSize(std::string_view key) const;
  Rect decodeRect(std::string_view key) const;
  // The stored value, or null when missing.
  Value decodeValue(std::string_view key) const;

  // The nested record, or nullopt when the key holds none.
  std::optional<Reader> recordReader(std::string_view key) const;
  // The records of an array under key, skipping elements that are not records.
  std::vector<Reader> recordReaders(std::string_view key) const;

  template <class T>
  std::shared_ptr<T> decodeRecord(std::string_view key) const;
  template <class T>
  std::vector<std::shared_ptr<T>> decodeRecords(std::string_view key) const;

  const Value& record() const { return _record; }

 private:
  Value _record;
};

using ArchiveWriter = KeyedArchive::Writer;
using ArchiveReader = KeyedArchive::Reader;

template <class T>
std::shared_ptr<T> KeyedArchive::make(const Reader& reader) {
  std::shared_ptr<T> object;
  if constexpr (requires { { T::create() } -> std::convertible_to<std::shared_ptr<T>>; }) {
    object = T::create();
  } else {
    object = std::make_shared<T>();
  }
  if (object) {
    object->initWithCoder(reader);
  }
  return object;
}

template <class T>
std::shared_ptr<T> KeyedArchive::unarchiveFromData(std::string_view bytes) {
  auto reader = Reader::fromData(bytes);
  return reader ? make<T>(*reader) : nullptr;
}

template <class T>
std::shared_ptr<T> KeyedArchive::unarchiveFromFile(const std::filesystem::path& path) {
  auto reader = Reader::fromFile(path);
  return reader ? make<T>(*reader) : nullptr;
}

template <class Records>
void KeyedArchive::Writer::encodeRecords(std::string_view key, const Records& records) {
  Value array = Value::array();
  for (const auto& record : records) {
    if (record) {
      array.push_back(recordOf(*record));
    }
  }
  _record[std::string(key)] = std::move(array);
}

template <class T>
std::shared_ptr<T> KeyedArchive::Reader::decodeRecord(std::string_view key) const {
  auto reader = recordReader(key);
  return reader ? KeyedArchive::make<T>(*reader) : nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> KeyedArchive::Reader::decodeRecords(std::string_view key) const {
  std::vector<std::shared_ptr<T>> objects;
  for (const auto& reader : recordReaders(key)) {
    if (auto object = KeyedArchive::make<T>(reader)) {
      objects.push_back(std::move(object));
    }
  }
  return objects;
}

}  // namespace foundation
