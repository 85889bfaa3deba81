// The wallet's requests besides its own file's, and the rewards users give
// books while the server runs, as records of a book's reward list (newest
// first), for the detail areas to put before their fixture records.
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace devserver {

class RequestRouter;
class ServerContext;

// The auto-unlock settings, the snatch chest and the trade records,
// registered with the wallet's requests.
void registerAutoUnlockRequests(RequestRouter& router);
void registerSnatchRequests(RequestRouter& router);
void registerTradeRecordRequests(RequestRouter& router);

std::vector<foundation::Value> givenRewardRecords(const std::string& bookId, const std::string& bookType,
                                                  ServerContext& context);

}  // namespace devserver
