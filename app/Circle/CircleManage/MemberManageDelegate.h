// Told when the revoke button of an assistant moderator's row is tapped.
#pragma once

#include <memory>

class MemberManageModel;

class MemberManageDelegate {
 public:
  virtual ~MemberManageDelegate() = default;
  virtual void memberManageDidClickedRevokeButtonWithModel(const std::shared_ptr<MemberManageModel>& /*model*/) {}
};
