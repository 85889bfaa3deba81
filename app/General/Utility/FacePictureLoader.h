// Puts bundle pictures of faces and face keys (animated WebP, PNG) into
// their views without decoding on the main thread: the pictures are decoded on
// dispatch::global() and handed to the views on the main thread. A view gone
// by then is skipped; nothing keeps a view alive.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui {
class AnimatedImageView;
}

class FacePictureLoader {
 public:
  struct Face {
    std::weak_ptr<ui::AnimatedImageView> view;
    std::string pictureName;
  };

  // One background block for the whole batch, so a page's faces show together.
  static void load(std::vector<Face> faces);
};
