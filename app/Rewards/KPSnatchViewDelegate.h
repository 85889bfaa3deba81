// What the snatch list sheet tells its owner.
#pragma once

#include <memory>

class KPSnatchListDataModel;

class KPSnatchViewDelegate {
 public:
  virtual ~KPSnatchViewDelegate() = default;
  virtual void ignoreAll() {}
  virtual void goToSnacthWithModel(const std::shared_ptr<KPSnatchListDataModel>& /*model*/) {}
  virtual void snatchListViewWillAppear() {}
  virtual void snatchListViewWillDisappear() {}
};
