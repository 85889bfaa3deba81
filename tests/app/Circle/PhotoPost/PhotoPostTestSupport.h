// Shared pieces of the photo post tests: a stand-in library of generated
// pictures and the picture assets it lists, and the circle requests that
// show where a post went.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/XFR/MHXfrCirclePostRequests.h"
#include "platform/foundation/Value.h"
#include "platform/net/NetError.h"
#include "platform/sdk/PhotoLibrary.h"

namespace photopost_test {

// Fills the library with count pictures, allows access, and returns the
// camera roll's assets (newest first).
inline std::vector<std::shared_ptr<sdk::PhotoAsset>> libraryWithPictures(int count) {
  sdk::PhotoLibrary::resetForTesting();
  auto& library = sdk::PhotoLibrary::shared();
  sdk::PhotoLibrary::fillWithSamplePictures(library.folder(), count);
  library.setAuthorizationStatus(sdk::PhotoAuthorizationStatus::authorized);
  const auto groups = library.assetsGroups(sdk::PhotoMediaType::image);
  return groups.empty() ? std::vector<std::shared_ptr<sdk::PhotoAsset>>{} : groups.front()->assets();
}

// A member of the stand-in's circle 801 and the circle.
inline constexpr const char* kPoster = "102";
inline constexpr const char* kPosterCircle = "801";

// The circle's first page of posts as the circle page asks for it; the reply
// (null on a network failure) lands in *reply.
inline void requestCirclePosts(const std::string& userid, const std::string& circleID,
                               std::optional<foundation::Value>* reply) {
  MHXfrCirclePostRequests::getPlazaWorksListByUserid(
      userid, "0", circleID, "works_list_type", "0", "0", "", [reply](foundation::Value& r) { *reply = r; },
      [reply](const net::NetError&) { *reply = foundation::Value(); }, false);
}

// The post as the post page asks for it.
inline void requestPost(const std::string& userid, const std::string& postID,
                        std::optional<foundation::Value>* reply) {
  MHXfrCirclePostRequests::getPlazaWorkInfoByUserid(
      userid, postID, "0", "0", "", [reply](foundation::Value& r) { *reply = r; },
      [reply](const net::NetError&) { *reply = foundation::Value(); }, false);
}

}  // namespace photopost_test
