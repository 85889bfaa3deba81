// A novel comment with its replies. Until the novel comment screens are
// built it shows its title only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FatherViewController.h"
#include "platform/foundation/Value.h"

class TMCommentModel;

class NVCommentReplyViewController : public FatherViewController {
 public:
  static std::shared_ptr<NVCommentReplyViewController> create();

  std::shared_ptr<TMCommentModel> mainCommentModel;
  bool isNeedReloadDetailVC = false;
  // Called after a reply was written, with isNeedReloadDetailVC.
  std::function<void(bool reload)> isNeedReloadDetailVCBlock;

  void viewDidLoad() override;

 protected:
  NVCommentReplyViewController() = default;
};
