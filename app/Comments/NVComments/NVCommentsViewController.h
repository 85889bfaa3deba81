// The comment list of a novel. Until the novel comment screens are built it
// shows its title only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FatherViewController.h"
#include "platform/foundation/Value.h"

namespace graphics {
class Image;
}

class NVCommentsViewController : public FatherViewController {
 public:
  static std::shared_ptr<NVCommentsViewController> create();

  std::string bookId;
  // The first page of comments, as reply dictionaries.
  std::vector<foundation::Value> commentsArr;
  std::string firstEnd;
  std::string sharedUrl;
  std::string shareTitle;
  std::shared_ptr<const graphics::Image> shareImage;
  // Called after each comment the user posts, with the post reply's "data"
  // and its "content" set to the text sent.
  std::function<void(const foundation::Value& posted)> commentsVCBackToDetailBlock;

  void viewDidLoad() override;

 protected:
  NVCommentsViewController() = default;
};
