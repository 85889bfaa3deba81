/*
 * Parses a token reply into the four credential strings of its "data" object.
 */
#include "app/Circle/PhotoPost/StorageTokenReply.h"

#include "platform/foundation/Value.h"

sdk::FederationToken StorageTokenReply::token(std::string_view body) {
  // Bytes that are not valid JSON become an empty Value, so the reads below still run.
  const foundation::Value data =
      foundation::dictValue(foundation::parseJSON(body).value_or(foundation::Value()), "data");
  return {foundation::stringValue(data, "AccessKeyId"), foundation::stringValue(data, "AccessKeySecret"),
          foundation::stringValue(data, "SecurityToken"), foundation::stringValue(data, "Expiration")};
}
