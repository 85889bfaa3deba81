#include "app/Shared/PhotoPicker/PhotoAlbumManager.h"

#include "platform/sdk/PhotoLibrary.h"

PhotoAlbumManager& PhotoAlbumManager::sharedManager() {
  static auto* manager = new PhotoAlbumManager();
  return *manager;
}

void PhotoAlbumManager::saveImage(const std::shared_ptr<const graphics::Image>& image, const std::string& albumName,
                                  Completion completion) {
  sdk::PhotoLibrary::shared().saveImage(image, albumName, std::move(completion));
}
