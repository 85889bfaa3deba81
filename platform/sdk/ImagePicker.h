// A stand-in for the system's image picker over the camera and the photo
// library, with the system's editing step and the authorisation of each
// source. The picker is a screen presented over the caller: it shows the
// library's picture (the files in Documents/PhotoLibrary, else a drawn
// sample) with "取消" and "选取"; choosing hands the edited (square)
// picture to the completion, cancelling hands nullptr. Main thread only;
// tests set the statuses and call resetForTesting().
#pragma once

#include <functional>
#include <memory>

#include "platform/graphics/Forward.h"
#include "platform/ui/ViewController.h"

namespace sdk {

enum class ImagePickerSource { photoLibrary, camera, savedPhotosAlbum };
enum class MediaAuthorizationStatus { notDetermined, restricted, denied, authorized };

class ImagePicker : public ui::ViewController {
 public:
  using Completion = std::function<void(std::shared_ptr<const graphics::Image> editedImage)>;

  static std::shared_ptr<ImagePicker> create(ImagePickerSource source, Completion completion);

  static bool isSourceTypeAvailable(ImagePickerSource source);
  static MediaAuthorizationStatus authorizationStatus(ImagePickerSource source);
  static void setAuthorizationStatus(ImagePickerSource source, MediaAuthorizationStatus status);
  static void setSourceAvailable(ImagePickerSource source, bool available);
  static void resetForTesting();

  ImagePickerSource sourceType() const { return _source; }
  // The picture the picker offers.
  std::shared_ptr<const graphics::Image> offeredImage() const;

  void viewDidLoad() override;
  // The user's choice; each hands the result to the completion once.
  void choose();
  void cancel();

 protected:
  ImagePicker(ImagePickerSource source, Completion completion);

 private:
  void finish(std::shared_ptr<const graphics::Image> image);

  ImagePickerSource _source;
  Completion _completion;
};

}  // namespace sdk
