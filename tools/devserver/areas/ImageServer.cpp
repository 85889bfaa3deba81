// Pictures of the image servers, drawn from the fixture data on first use.
#include <chrono>
#include <thread>

#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/StandInCovers.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/devserver/areas/DownloadRequests.h"
#include "platform/foundation/Crypto.h"

namespace devserver {

namespace {

// How long a stalled picture waits at most for its setting to change.
constexpr auto kPictureStallLimit = std::chrono::seconds(30);

// Settings a test turns: "picture.fail" names a picture path that answers
// 500; "picture.stall" names one that keeps its reply until the setting
// changes (or a long while passes); "picture.covers" serves every cover as
// one of the StandInCovers.
DevReply picture(const DevRequest& request, ServerContext& context) {
  if (context.setting("picture.fail") == request.path) return DevReply::bytes("picture failed on purpose", "text/plain", 500);
  const auto stalledSince = std::chrono::steady_clock::now();
  while (context.setting("picture.stall") == request.path &&
         std::chrono::steady_clock::now() - stalledSince < kPictureStallLimit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::optional<FixturePictures::Picture> found;
  if (request.path.starts_with("cover/")) found = StandInCovers::forSetting(context.setting("picture.covers"));
  if (!found) found = context.pictures().picture(request.path);
  if (!found) {
    context.log("no picture at " + request.path);
    return DevReply::notFound("no picture at " + request.path);
  }
  DevReply reply = DevReply::bytes(found->bytes, found->contentType);
  reply.headers.emplace_back("ETag", "\"" + foundation::Crypto::md5Hex(found->bytes) + "\"");
  reply.headers.emplace_back("Cache-Control", "max-age=86400");
  return shapeDownloadReply(request, context, std::move(reply));
}

}  // namespace

void registerImageServer(RequestRouter& router) { router.files(ServerRole::image, "", picture).method("GET"); }

}  // namespace devserver
