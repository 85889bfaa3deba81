// The author zone of a novel. Until the novel comment screens are built it
// shows its title only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FatherViewController.h"
#include "platform/foundation/Value.h"

class NVAuthorCommentsViewController : public FatherViewController {
 public:
  static std::shared_ptr<NVAuthorCommentsViewController> create();

  std::string bookId;
  std::vector<foundation::Value> commentsArr;
  std::string firstEnd;

  void viewDidLoad() override;

 protected:
  NVAuthorCommentsViewController() = default;
};
