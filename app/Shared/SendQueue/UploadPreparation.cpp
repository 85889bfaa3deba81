/*
 * Checks the reply's code, then copies the fields under "data" into a plain struct, so callers
 * need not keep the reply.
 */
#include "app/Shared/SendQueue/UploadPreparation.h"

#include "app/XFR/MHXfrReply.h"

std::optional<UploadPreparation> UploadPreparation::read(const foundation::Value& reply) {
  if (!MHXfrReply::isCodeZero(reply)) return std::nullopt;
  const foundation::Value& data = foundation::dictValue(reply, "data");
  UploadPreparation preparation;
  preparation.upServer = foundation::stringValue(data, "up_server");
  preparation.worksID = foundation::stringValue(data, "works_id");
  preparation.test = foundation::stringValue(data, "test");
  preparation.srcServerID = foundation::stringValue(data, "src_server_id");
  // Just the text "1" means nothing is left to send; other values lead to page requests.
  preparation.takenWhole = foundation::stringValue(data, "up_res") == "1";
  return preparation;
}
