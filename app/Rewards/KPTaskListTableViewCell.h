// A daily task row: icon, the task's name, its reward text and a button that
// reads "去完成" (leads to where the task is done) or "已完成" once done.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

class KPTaskListTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "taskCellIdentifier";
  static constexpr double kHeight = 54;

  static std::shared_ptr<KPTaskListTableViewCell> create();

  // The row title of a task id: 1 "签到", 2 share, 4 read, 5 praise; "" otherwise.
  static std::string taskName(long long taskId);

  void setDict(const foundation::Value& dict);
  void setGoToBtnHandler(std::function<void(long long taskId)> handler) { _goToBtnHandler = std::move(handler); }
  void setIndexPath(const ui::IndexPath& indexPath) { _indexPath = indexPath; }
  std::string getTaskName() const;
  const std::shared_ptr<ui::Button>& completeBtn() const { return _completeBtn; }

  void layoutSubviews() override;

 protected:
  KPTaskListTableViewCell();

 private:
  void build();
  void completeBtnHandler();

  foundation::Value _dict;
  std::function<void(long long)> _goToBtnHandler;
  ui::IndexPath _indexPath;
  std::shared_ptr<ui::Button> _completeBtn;
  std::shared_ptr<ui::ImageView> _headerView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _rewardInfoLabel;
  std::shared_ptr<ui::View> _bgView;
};
