// A pending report's row: the shared report card with "删除" and "忽略" at
// its foot. Taps on the avatar, the card and the two buttons go to the
// delegate with the row's record.
#pragma once

#include <memory>

#include "app/Circle/CircleManage/ViewControllers/CircleReportCardCell.h"

class CircleReportPendingDelegate {
 public:
  virtual ~CircleReportPendingDelegate() = default;
  virtual void circleReportPendingDidClickedThumbImageViewWithModel(const std::shared_ptr<CircleReportListModel>&) {}
  virtual void circleReportPendingDidClickedWhiteBackgroundViewWithModel(const std::shared_ptr<CircleReportListModel>&) {}
  virtual void circleReportPendingDidClickedDeleteButtonWithModel(const std::shared_ptr<CircleReportListModel>&) {}
  virtual void circleReportPendingDidClickedIgnoreButtonWithModel(const std::shared_ptr<CircleReportListModel>&) {}
};

class CircleReportPendingTableViewCell : public CircleReportCardCell {
 public:
  static constexpr const char* kReuseIdentifier = "CircleReportPendingTableViewCell";

  static std::shared_ptr<CircleReportPendingTableViewCell> create();

  std::shared_ptr<ui::Button> deleteButton() const { return _deleteButton; }
  std::shared_ptr<ui::Button> ignoreButton() const { return _ignoreButton; }
  void setDelegate(std::weak_ptr<CircleReportPendingDelegate> delegate) { _delegate = std::move(delegate); }

 protected:
  CircleReportPendingTableViewCell();
  void layoutCardButtons() override;
  void thumbImageViewDidClick() override;
  void whiteBackgroundViewDidClick() override;

 private:
  void build();

  std::shared_ptr<ui::Button> _deleteButton;
  std::shared_ptr<ui::Button> _ignoreButton;
  std::weak_ptr<CircleReportPendingDelegate> _delegate;
};
