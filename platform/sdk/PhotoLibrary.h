// A stand-in for the system photo library over a folder of pictures (Photos/
// under the app's home): the pictures directly in the folder and in its
// subfolders make the camera roll ("相机胶卷", every picture), each
// subfolder is one of the user's own albums. Assets are listed newest first
// (modification time, then name); an asset's identity is its path inside
// the folder, stable across fetches. Thumbnails come on the main run loop,
// a degraded one first, then the final one. The permission starts
// undecided; asking resolves it with the answer tests or scripts set.
// Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"

namespace sdk {

enum class PhotoAuthorizationStatus { notDetermined = 0, restricted = 1, denied = 2, authorized = 3 };
enum class PhotoMediaType { unknown = 0, image = 1, video = 2, audio = 3 };

class PhotoAsset {
 public:
  PhotoAsset(std::string identity, std::filesystem::path path);

  const std::string& identity() const { return _identity; }
  PhotoMediaType mediaType() const { return PhotoMediaType::image; }
  const std::filesystem::path& path() const { return _path; }
  // The album the picker listed or picked it in.
  std::string groupName;

  // Screen-sized and full-size pictures, made now; nullptr when the file
  // no longer decodes.
  std::shared_ptr<const graphics::Image> previewImage() const;
  std::shared_ptr<const graphics::Image> fullImage() const;
  // Calls back twice on later turns of the main run loop: degraded, then
  // final. A picture that cannot be read calls back once with nullptr.
  void requestThumbnail(foundation::Size size,
                        std::function<void(std::shared_ptr<const graphics::Image> image, bool degraded)> done) const;

 private:
  std::string _identity;
  std::filesystem::path _path;
};

class PhotoAssetsGroup {
 public:
  PhotoAssetsGroup(std::string name, bool userAlbum, std::vector<std::shared_ptr<PhotoAsset>> assets);

  const std::string& name() const { return _name; }
  bool isUserAlbum() const { return _userAlbum; }
  std::size_t numberOfAssets() const { return _assets.size(); }
  // Newest first.
  const std::vector<std::shared_ptr<PhotoAsset>>& assets() const { return _assets; }
  // The newest picture fitted into the size; nullptr for none.
  std::shared_ptr<const graphics::Image> posterImage(foundation::Size size) const;

 private:
  std::string _name;
  bool _userAlbum;
  std::vector<std::shared_ptr<PhotoAsset>> _assets;
};

class PhotoLibrary {
 public:
  using SaveCompletion = std::function<void(std::shared_ptr<PhotoAsset> asset, const std::string& error)>;
  static constexpr const char* kCameraRollName = "相机胶卷";

  static PhotoLibrary& shared();
  static void resetForTesting();

  std::filesystem::path folder() const;

  PhotoAuthorizationStatus authorizationStatus() const { return _status; }
  void setAuthorizationStatus(PhotoAuthorizationStatus status) { _status = status; }
  // What the user answers when asked (authorized unless set).
  void setAnswerWhenAsked(PhotoAuthorizationStatus answer) { _answer = answer; }
  // Asks the user when undecided; the answer comes on a later turn of the
  // main run loop.
  void requestAuthorization(std::function<void(PhotoAuthorizationStatus)> done);

  // The camera roll first, then the user's albums by name; empty albums and
  // albums of other media types are left out. None without permission.
  std::vector<std::shared_ptr<PhotoAssetsGroup>> assetsGroups(PhotoMediaType type) const;

  // Saves the picture as a new photo, into the named user album when one is
  // given (made when missing). The completion runs on a later turn of the
  // main run loop with the new asset, or with an error when access is denied
  // or the write failed.
  void saveImage(const std::shared_ptr<const graphics::Image>& image, const std::string& albumName,
                 SaveCompletion done);

  // Files the photo of that identity into the named user album, made when
  // missing: a photo of the camera roll alone moves into the album (and so
  // stays in the camera roll), a photo of another album is copied. An empty
  // name or the camera roll's own leaves the photo where it is. The
  // completion runs on a later turn of the main run loop with the photo as
  // it is now, or with an error.
  void addAssetToAlbum(const std::string& identity, const std::string& albumName, SaveCompletion done);

  // Writes count generated pictures into the camera roll (for scripts/run).
  static void fillWithSamplePictures(const std::filesystem::path& folder, int count);

 private:
  PhotoLibrary() = default;

  PhotoAuthorizationStatus _status = PhotoAuthorizationStatus::notDetermined;
  PhotoAuthorizationStatus _answer = PhotoAuthorizationStatus::authorized;
  int _saved = 0;
};

}  // namespace sdk
