// Pictures of the image servers, drawn from the fixture data on first use.
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"
#include "platform/foundation/Crypto.h"

namespace devserver {

namespace {

DevReply picture(const DevRequest& request, ServerContext& context) {
  std::optional<FixturePictures::Picture> found = context.pictures().picture(request.path);
  if (!found) {
    context.log("no picture at " + request.path);
    return DevReply::notFound("no picture at " + request.path);
  }
  DevReply reply = DevReply::bytes(found->bytes, found->contentType);
  reply.headers.emplace_back("ETag", "\"" + foundation::Crypto::md5Hex(found->bytes) + "\"");
  reply.headers.emplace_back("Cache-Control", "max-age=86400");
  return reply;
}

}  // namespace

void registerImageServer(RequestRouter& router) { router.files(ServerRole::image, "", picture).method("GET"); }

}  // namespace devserver
