/*
 * Parses reply bytes, picks a reader from the first byte and aborts when a record's field or count
 * breaks its rule.
 */
#include "FuzzReplyChecks.h"

#include <cstdlib>
#include <limits>

namespace fuzz {

using foundation::Value;

Value replyObject(std::string_view bytes) {
  const auto decoded = foundation::parseJSON(bytes);
  return decoded && decoded->is_object() ? *decoded : Value::object();
}

void checkServedText(const std::string& field, const Value& item, std::string_view key) {
  const Value* served = foundation::find(item, key);
  if (!served || served->is_null() || served->is_array() || served->is_object()) {
    if (!field.empty()) std::abort();
    return;
  }
  if (field != foundation::stringValue(*served)) std::abort();
}

void checkCount(std::int64_t count) {
  if (count < 0 || count > std::numeric_limits<std::int64_t>::max() / 2) std::abort();
}

ReaderChoice chooseReader(std::string_view bytes, unsigned readers) {
  // Zero readers must return here, before the modulo divides by it. With 3 readers, a first byte
  // of 7 picks reader 1 and the rest starts at the second byte.
  if (bytes.empty() || readers == 0) return {0, bytes};
  return {static_cast<unsigned char>(bytes.front()) % readers, bytes.substr(1)};
}

}  // namespace fuzz
