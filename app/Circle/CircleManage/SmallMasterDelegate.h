// Told what the master tapped on an application's card.
#pragma once

#include <memory>

class SmallMasterModel;

class SmallMasterDelegate {
 public:
  virtual ~SmallMasterDelegate() = default;
  virtual void smallMasterDidClickedThumbImageViewWithModel(const std::shared_ptr<SmallMasterModel>& /*model*/) {}
  virtual void smallMasterDidClickedAgreeButtonWithModel(const std::shared_ptr<SmallMasterModel>& /*model*/) {}
  virtual void smallMasterDidClickedRefuseButtonWithModel(const std::shared_ptr<SmallMasterModel>& /*model*/) {}
};
