// A deleted item's row: the shared report card with "恢复" at its foot.
// Taps on the avatar, the card and the button go to the delegate with the
// row's record.
#pragma once

#include <memory>

#include "app/Circle/CircleManage/ViewControllers/CircleReportCardCell.h"

class CircleReportDeletedDelegate {
 public:
  virtual ~CircleReportDeletedDelegate() = default;
  virtual void circleReportDeletedDidClickedThumbImageViewWithModel(const std::shared_ptr<CircleReportListModel>&) {}
  virtual void circleReportDeletedDidClickedWhiteBackgroundViewWithModel(const std::shared_ptr<CircleReportListModel>&) {}
  virtual void circleReportDeletedDidClickedRenewButtonWithModel(const std::shared_ptr<CircleReportListModel>&) {}
};

class CircleReportDeletedTableViewCell : public CircleReportCardCell {
 public:
  static constexpr const char* kReuseIdentifier = "CircleReportDeletedTableViewCell";

  static std::shared_ptr<CircleReportDeletedTableViewCell> create();

  std::shared_ptr<ui::Button> renewButton() const { return _renewButton; }
  void setDelegate(std::weak_ptr<CircleReportDeletedDelegate> delegate) { _delegate = std::move(delegate); }

 protected:
  CircleReportDeletedTableViewCell();
  void layoutCardButtons() override;
  void thumbImageViewDidClick() override;
  void whiteBackgroundViewDidClick() override;

 private:
  void build();

  std::shared_ptr<ui::Button> _renewButton;
  std::weak_ptr<CircleReportDeletedDelegate> _delegate;
};
