// Feeds any bytes as a server reply: decoded as the request layer hands a
// reply to its caller (the object, or an empty dictionary), then read
// through the reply-code helper, its shape checks, every safe accessor at
// every level, and as a user's home page. Reading never throws; a decoded
// reply writes back as JSON that decodes to the same value, and equals
// itself loosely. A page is a list in an object, a reply of any shape has
// code 0, and a home page is read only from a user with a nickname.
#include <cstdlib>

#include "FuzzTargets.h"
#include "app/My/Personal/PersonalModel.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

void readScalar(const Value& value) {
  foundation::integerValue(value);
  foundation::intValue(value);
  foundation::doubleValue(value);
  foundation::floatValue(value);
  foundation::boolValue(value);
  foundation::stringValue(value);
}

void readEveryValue(const Value& value) {
  readScalar(value);
  if (value.is_object()) {
    for (const auto& [key, element] : value.items()) {
      foundation::find(value, key);
      foundation::hasKey(value, key);
      foundation::isNull(value, key);
      foundation::integerValue(value, key);
      foundation::intValue(value, key);
      foundation::doubleValue(value, key);
      foundation::floatValue(value, key);
      foundation::boolValue(value, key);
      foundation::stringValue(value, key);
      foundation::dictValue(value, key);
      foundation::arrayValue(value, key);
      readEveryValue(element);
    }
  } else if (value.is_array()) {
    for (const Value& element : value) readEveryValue(element);
    foundation::at(value, value.size());
  }
}

}  // namespace

void fuzz::replyEnvelope(std::string_view bytes) {
  const auto decoded = foundation::parseJSON(bytes);
  const Value reply = decoded && decoded->is_object() ? *decoded : Value::object();

  MHXfrReply::isCodeZero(reply);
  foundation::intValue(reply, "code");
  foundation::stringValue(reply, "msg");
  const Value& data = foundation::dictValue(reply, "data");
  foundation::arrayValue(data, "data");
  foundation::arrayValue(reply, "data");
  readEveryValue(reply);

  using Shape = MHXfrReply::DataShape;
  const bool page = MHXfrReply::hasData(reply, Shape::page);
  if (page && !MHXfrReply::hasData(reply, Shape::objectWithList)) std::abort();
  for (Shape shape : {Shape::object, Shape::list, Shape::objectWithList, Shape::page}) {
    if (MHXfrReply::hasData(reply, shape) && !MHXfrReply::isCodeZero(reply)) std::abort();
  }
  if (const Value* read = foundation::find(reply, "data")) {
    const Value* user = read->is_array() && !read->empty() ? &(*read)[0] : read;
    const Value* nickname = foundation::find(*user, "nickname");
    const bool named = nickname && (nickname->is_string() || nickname->is_number());
    if (PersonalModel::fromReplyData(*read) && !named) std::abort();
  }

  if (!decoded) return;
  if (!foundation::looselyEqual(*decoded, *decoded)) std::abort();
  const auto again = foundation::parseJSON(foundation::writeJSON(*decoded));
  if (!again || *again != *decoded) std::abort();
}
