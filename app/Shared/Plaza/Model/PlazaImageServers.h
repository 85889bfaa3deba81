// The plaza's image-server rule: a work's picture base is the "cdn" of the
// first server entry whose "src_id" equals the work's server number, both
// read as integers; none when no entry matches.
#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class PlazaImageServers {
 public:
  static std::optional<std::string> cdnForServer(const foundation::Value& servers, const std::string& srcServerID);
};
