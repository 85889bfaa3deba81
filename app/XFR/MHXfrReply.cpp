/*
 * Turns reply bytes into a JSON object and tests it before callers read from it. Bytes that do not
 * parse become an empty object, so later lookups find no code and the checks fail in the ordinary
 * way. hasData() tests the code first, then the shape of data, and listIn() builds on it. No state
 * is kept between calls.
 */
#include "app/XFR/MHXfrReply.h"

#include <charconv>
#include <cmath>
#include <limits>

foundation::Value MHXfrReply::object(std::string_view bytes) {
  auto parsed = foundation::parseJSON(bytes);
  if (!parsed || !parsed->is_object()) return foundation::Value::object();
  return std::move(*parsed);
}

bool MHXfrReply::isCodeZero(const foundation::Value& reply) {
  const foundation::Value* code = foundation::find(reply, "code");
  return code != nullptr && foundation::looselyEqual(*code, foundation::Value(0));
}

bool MHXfrReply::hasCode(const foundation::Value& reply, long code) {
  const foundation::Value* found = foundation::find(reply, "code");
  return found != nullptr && foundation::looselyEqual(*found, foundation::Value(code));
}

std::string MHXfrReply::message(const foundation::Value& reply) {
  const foundation::Value* msg = foundation::find(reply, "msg");
  if (!msg || !(msg->is_string() || msg->is_number())) return {};
  return foundation::stringValue(*msg);
}

namespace {

// An empty list passes; one item that is not an object rejects the whole list.
bool isListOfObjects(const foundation::Value* list) {
  if (!list || !list->is_array()) return false;
  for (const foundation::Value& item : *list) {
    if (!item.is_object()) return false;
  }
  return true;
}

}  // namespace

// The items are not checked here, unlike in DataShape::list, so a caller must test the type of
// each one.
const foundation::Value* MHXfrReply::listIn(const foundation::Value& reply, const char* key) {
  if (!hasData(reply, DataShape::object)) return nullptr;
  const foundation::Value* list = foundation::find(foundation::dictValue(reply, "data"), key);
  return list && list->is_array() ? list : nullptr;
}

bool MHXfrReply::hasData(const foundation::Value& reply, DataShape shape) {
  if (!reply.is_object() || !isCodeZero(reply)) return false;
  const foundation::Value* data = foundation::find(reply, "data");
  if (!data) return false;
  switch (shape) {
    case DataShape::object:
      return data->is_object();
    case DataShape::list:
      return isListOfObjects(data);
    case DataShape::objectWithList:
      return data->is_object() && isListOfObjects(foundation::find(*data, "data"));
    case DataShape::page: {
      if (!data->is_object() || !isListOfObjects(foundation::find(*data, "data"))) return false;
      // Only the type of end is tested, so any text passes; its value is left to isLastPage().
      const foundation::Value* end = foundation::find(*data, "end");
      return !end || end->is_null() || end->is_number() || end->is_string();
    }
  }
  return false;
}

bool MHXfrReply::isLastPage(const foundation::Value& end) { return foundation::integerValue(end) == 0; }

bool MHXfrReply::isLastPage(const std::string& end) { return isLastPage(foundation::Value(end)); }

std::optional<long long> MHXfrReply::number(const foundation::Value& object, const char* key) {
  const foundation::Value* found = foundation::find(object, key);
  if (!found) return std::nullopt;
  // Must come before is_number_integer(), which is also true for unsigned values:
  // 9223372036854775808 would otherwise turn negative.
  if (found->is_number_unsigned()) {
    const auto value = found->get<unsigned long long>();
    if (value > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
    return static_cast<long long>(value);
  }
  if (found->is_number_integer()) return found->get<long long>();
  if (found->is_number_float()) {
    const double value = found->get<double>();
    // 3.0 gives 3 and 3.5 gives none. The bound lies below 2^63, about 9.22e18, so the cast cannot
    // overflow.
    if (!std::isfinite(value) || value != std::floor(value) || std::fabs(value) > 9e18) return std::nullopt;
    return static_cast<long long>(value);
  }
  if (!found->is_string()) return std::nullopt;
  const std::string& text = found->get_ref<const std::string&>();
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use: "12a" yields 12 but ends early, so it
  // is refused.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}
