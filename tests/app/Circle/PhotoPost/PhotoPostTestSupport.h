// Shared pieces of the photo post tests: a stand-in library of generated
// pictures and the picture assets it lists.
#pragma once

#include <memory>
#include <vector>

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

}  // namespace photopost_test
