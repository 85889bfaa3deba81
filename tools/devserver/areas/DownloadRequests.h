// Transfers of the offline downloads: chapter pages (served by the image
// server) and novel chapter archives, with test knobs that cut a reply half
// way or slow it down. Every reply of bytes honours Range requests.
#pragma once

#include "tools/devserver/DevReply.h"

namespace devserver {

struct DevRequest;
class ServerContext;

// Applies the transfer knobs to a reply of bytes for the path:
//   "download.cut"  = a path, or "*": the reply stops after half its bytes
//                     and the connection closes;
//   "download.slow" = milliseconds: the body goes out in 1 KB pieces with
//                     that pause before each.
DevReply shapeDownloadReply(const DevRequest& request, const ServerContext& context, DevReply reply);

}  // namespace devserver
