// An author-zone entry of a novel with its replies. Until the novel comment
// screens are built it shows its title only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FatherViewController.h"
#include "platform/foundation/Value.h"

class NVAuthorReplyViewController : public FatherViewController {
 public:
  static std::shared_ptr<NVAuthorReplyViewController> create();

  // The comment shown at the top; null when not known.
  foundation::Value commentDic;
  std::string startID;
  // Called after a reply was sent and after a delete.
  std::function<void()> rfBackBlock;

  void viewDidLoad() override;

 protected:
  NVAuthorReplyViewController() = default;
};
