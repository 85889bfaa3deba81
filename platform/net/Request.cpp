/*
 * Moves the by-value URL and method into the request's fields.
 */
#include "platform/net/Request.h"

#include <utility>

namespace net {

Request::Request(std::string url, std::string method) : url(std::move(url)), method(std::move(method)) {}

}  // namespace net
