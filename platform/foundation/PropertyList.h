// Property lists (XML and binary) to and from Value.
//
// Types map as follows:
//   dictionary, array, string, bool  -> the same in Value
//   integer                          -> a signed integer, or an unsigned one
//                                       above the signed range
//   real                             -> a floating-point number
//   date                             -> {"$date": seconds since 1970 (real)}
//   data                             -> {"$data": "base64 text"}
//   keyed-archive UID                -> {"$uid": integer}
// The tagged objects are dictionaries with exactly that one key; the helpers
// below make and read them. Writing takes a binary Value (JSON binary) as
// data too. A property list has no null, so writing a Value holding a null
// fails, as does a string with a NUL byte or a date outside 1933-2069 (the
// library counts seconds from 2001 in 32 bits). XML keeps dates to whole
// seconds. Text is well-formed UTF-8 both ways: ill-formed sequences become
// U+FFFD. Damaged bytes read as nullopt; a dictionary key holding a NUL
// counts as damage.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Value.h"

namespace foundation {

class PropertyList {
 public:
  enum class Format { XML, Binary };

  // Reads either format (told apart by the first bytes); nullopt when the
  // bytes are not a property list.
  static std::optional<Value> parse(std::string_view bytes);
  static std::optional<std::string> serialize(const Value& value, Format format);

  static std::optional<Value> readFile(const std::filesystem::path& path);
  // Written atomically with the given file mode (FileManager::writeAtomically).
  static bool writeFile(const std::filesystem::path& path, const Value& value,
                        Format format = Format::Binary, unsigned mode = 0644,
                        FileManager::Durability durability = FileManager::Durability::synced);

  // For the files the app keeps its own state in: the dictionary stored at
  // path, or nullopt when there is none or it cannot be read. A file that is
  // there but holds no dictionary is damaged: it is set aside and reads as
  // missing, so it can neither stop the app nor be lost to the next save.
  static std::optional<Value> readStoredDictionary(const std::filesystem::path& path);
  // Renames a damaged file to damagedFilePath(path), replacing an older one
  // there, to be looked at later; false when it could not be moved.
  static bool setAsideDamagedFile(const std::filesystem::path& path);
  // "<path>.damaged"
  static std::filesystem::path damagedFilePath(const std::filesystem::path& path);

  static Value dataValue(std::string_view bytes);
  static bool isData(const Value& value);
  // The bytes of a data value; nullopt for anything else.
  static std::optional<std::string> bytesOf(const Value& value);

  static Value dateValue(double secondsSince1970);
  static bool isDate(const Value& value);
  static std::optional<double> secondsSince1970(const Value& value);

  static Value uidValue(std::uint64_t uid);
  static bool isUID(const Value& value);

  // Base64 as property lists write data; decoding skips white space and
  // gives nullopt for any other character outside the alphabet.
  static std::string base64Encode(std::string_view bytes);
  static std::optional<std::string> base64Decode(std::string_view text);
};

}  // namespace foundation
