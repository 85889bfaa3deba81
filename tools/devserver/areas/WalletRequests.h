// The rewards users give books while the server runs, as records of a
// book's reward list (newest first), for the detail areas to put before
// their fixture records.
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace devserver {

class ServerContext;

std::vector<foundation::Value> givenRewardRecords(const std::string& bookId, const std::string& bookType,
                                                  ServerContext& context);

}  // namespace devserver
