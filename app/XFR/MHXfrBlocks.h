// The blocks that the request layer hands its replies to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace graphics {
class Image;
}
namespace net {
struct NetError;
}

// The decoded reply envelope ({"code", "data", "msg"}); the block may change it.
using MHXfrSuccessBlock = std::function<void(foundation::Value& reply)>;
// The error of a failed transfer, or of a request that could not be built.
using MHXfrFailureBlock = std::function<void(const net::NetError& error)>;
// Upload progress: units sent, units in all, and their quotient.
using MHXfrProgressBlock = std::function<void(std::int64_t completed, std::int64_t total, double fraction)>;
// The pictures of an upload, in the order they are sent; the names only
// enumerate them.
using MHXfrImageDictionary = std::vector<std::pair<std::string, std::shared_ptr<const graphics::Image>>>;
