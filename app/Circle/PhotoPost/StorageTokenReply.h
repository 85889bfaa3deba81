// The reply to the object-storage token request: a temporary credential in
// its "data".
#pragma once

#include <string_view>

#include "platform/sdk/ObjectStorageClient.h"

class StorageTokenReply {
 public:
  // The token the reply's bytes carry; a field the reply lacks stays empty.
  static sdk::FederationToken token(std::string_view body);
};
