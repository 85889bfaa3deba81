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
  // Called after a reply was sent and after a delete.
  std::function<void()> rfBackBlock;
  // Called on each praise change of the main comment: state ("1" / "0"), count.
  std::function<void(const std::string& isPraise, const std::string& support)> is_praiseBlock;
  bool isNeedReloadDetailVC = false;
  // Called after a reply was written, with isNeedReloadDetailVC.
  std::function<void(bool reload)> isNeedReloadDetailVCBlock;

  void viewDidLoad() override;

 protected:
  NVCommentReplyViewController() = default;
};
