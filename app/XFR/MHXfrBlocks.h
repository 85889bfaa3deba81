// The blocks that the request layer hands its replies to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/XFR/MHXfrFailureBlock.h"
#include "platform/foundation/Value.h"

namespace graphics {
class Image;
}
namespace net {
struct NetError;
}

// The decoded reply envelope ({"code", "data", "msg"}); the block may change it.
using MHXfrSuccessBlock = std::function<void(foundation::Value& reply)>;
// Upload progress: units sent, units in all, and their quotient.
using MHXfrProgressBlock = std::function<void(std::int64_t completed, std::int64_t total, double fraction)>;
// The pictures of an upload, in the order they are sent; the names only
// enumerate them.
using MHXfrImageDictionary = std::vector<std::pair<std::string, std::shared_ptr<const graphics::Image>>>;
