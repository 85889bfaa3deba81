// Feeds any bytes as each reply of an upload: the storage token reply, the
// preparation of a work's pages or a comment's pictures, and a page's
// upload reply. A preparation comes only with code 0 and a next page only
// with code 0 and "status" 1; what the readers take is the served text,
// a whole-number id as its digits, and nothing from a list, object or null.
#include <cstdlib>
#include <string>

#include "FuzzTargets.h"
#include "app/Circle/PhotoPost/StorageTokenReply.h"
#include "app/Shared/SendQueue/PageUploadReply.h"
#include "app/Shared/SendQueue/UploadPreparation.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

// A served string is taken as it is, a whole number as its digits, and a
// field with no text (missing, a list, an object or null) as nothing.
void checkField(const std::string& taken, const Value& data, const char* key) {
  const Value* served = foundation::find(data, key);
  if (!served || served->is_null() || served->is_array() || served->is_object()) {
    if (!taken.empty()) std::abort();
    return;
  }
  if (served->is_string() && taken != served->get<std::string>()) std::abort();
  // Value counts a number above the signed range as an integer too.
  if (served->is_number_unsigned()) {
    if (taken != std::to_string(served->get<std::uint64_t>())) std::abort();
  } else if (served->is_number_integer() && taken != std::to_string(served->get<std::int64_t>())) {
    std::abort();
  }
}

void checkToken(std::string_view bytes, const Value& data) {
  const sdk::FederationToken token = StorageTokenReply::token(bytes);
  checkField(token.accessKeyId, data, "AccessKeyId");
  checkField(token.accessKeySecret, data, "AccessKeySecret");
  checkField(token.securityToken, data, "SecurityToken");
  checkField(token.expiration, data, "Expiration");
}

void checkPreparation(const Value& reply, const Value& data) {
  const auto preparation = UploadPreparation::read(reply);
  if (preparation.has_value() != MHXfrReply::isCodeZero(reply)) std::abort();
  if (!preparation) return;
  checkField(preparation->upServer, data, "up_server");
  checkField(preparation->worksID, data, "works_id");
  checkField(preparation->test, data, "test");
  checkField(preparation->srcServerID, data, "src_server_id");
  if (preparation->takenWhole != (foundation::stringValue(data, "up_res") == "1")) std::abort();
}

void checkPageReply(const Value& reply, const Value& data) {
  const PageUploadReply::Outcome outcome = PageUploadReply::outcome(reply);
  const bool accepted = MHXfrReply::isCodeZero(reply);
  if ((outcome == PageUploadReply::Outcome::refused) == accepted) std::abort();
  const bool more = accepted && foundation::integerValue(data, "status") == 1;
  if ((outcome == PageUploadReply::Outcome::nextPage) != more) std::abort();
}

}  // namespace

void fuzz::uploadReply(std::string_view bytes) {
  const auto decoded = foundation::parseJSON(bytes);
  const Value reply = decoded ? *decoded : Value();
  const Value& data = foundation::dictValue(reply, "data");
  checkToken(bytes, data);
  checkPreparation(reply, data);
  checkPageReply(reply, data);
}
