/*
 * Saves a picture and files it in an album in two chained steps: once the library returns the
 * saved asset, its identity is passed on to be added to the named album. The completion travels
 * along both steps.
 */
#include "app/Shared/PhotoPicker/PhotoAlbumManager.h"

#include "platform/sdk/PhotoLibrary.h"

PhotoAlbumManager& PhotoAlbumManager::sharedManager() {
  static auto* manager = new PhotoAlbumManager();
  return *manager;
}

void PhotoAlbumManager::saveImage(const std::shared_ptr<const graphics::Image>& image, const std::string& albumName,
                                  Completion completion) {
  sdk::PhotoLibrary::shared().saveImage(
      image, "", [albumName, completion = std::move(completion)](std::shared_ptr<sdk::PhotoAsset> asset,
                                                                 const std::string& error) {
        // No asset means the save failed, so the error is reported here and the album step is
        // skipped.
        if (!asset) {
          if (completion) completion(nullptr, error);
          return;
        }
        PhotoAlbumManager::sharedManager().addAssetURL(asset->identity(), albumName, completion);
      });
}

void PhotoAlbumManager::addAssetURL(const std::string& identity, const std::string& albumName,
                                    Completion completion) {
  sdk::PhotoLibrary::shared().addAssetToAlbum(identity, albumName, std::move(completion));
}
