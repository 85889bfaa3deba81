/*
 * Works in two hops: one global-queue block decodes the batch into a list parallel to the faces,
 * then one main-queue block assigns the pictures in a single pass.
 */
#include "app/General/Utility/FacePictureLoader.h"

#include <utility>

#include "platform/foundation/Dispatch.h"
#include "platform/graphics/AnimatedImage.h"
#include "platform/ui/AnimatedImageView.h"

void FacePictureLoader::load(std::vector<Face> faces) {
  if (faces.empty()) return;
  namespace dispatch = foundation::dispatch;
  auto batch = std::make_shared<std::vector<Face>>(std::move(faces));
  dispatch::global().async([batch] {
    // Skipped faces are stored as null, so index i means the same face in both lists.
    auto pictures = std::make_shared<std::vector<std::shared_ptr<const graphics::AnimatedImage>>>();
    pictures->reserve(batch->size());
    for (const Face& face : *batch) {
      // A view already gone needs no picture.
      pictures->push_back(face.view.expired() ? nullptr : graphics::AnimatedImage::named(face.pictureName));
    }
    dispatch::main().async([batch, pictures] {
      for (std::size_t i = 0; i < batch->size(); ++i) {
        // Locked again because the view may have gone during decoding; a null picture leaves the
        // view's present image alone.
        if (auto view = (*batch)[i].view.lock(); view && (*pictures)[i]) view->setAnimatedImage((*pictures)[i]);
      }
    });
  });
}
