// The works published from the image editor whose upload failed, newest
// first, each as a card that sends it again (back to waiting, the plaza's
// upload engine is told, and the screen closes) or deletes it from the
// queue (its pictures stay on disk). With no failed work the screen says so.
#pragma once

#include <memory>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Shared/SendQueue/SendDataModel.h"

namespace ui {
class ScrollView;
}

class NewUploadTableViewCell;

class SendFailureViewController : public FatherViewController {
 public:
  static constexpr const char* kWorkSendNotification = "workSendViewController";
  static constexpr const char* kTitle = "上传失败";
  static constexpr const char* kEmptyText = "你还没有上传失败的作品哦";

  static std::shared_ptr<SendFailureViewController> create();

  void viewDidLoad() override;

  const std::vector<SendDataModel>& dataArr() const { return _dataArr; }
  const std::vector<std::shared_ptr<NewUploadTableViewCell>>& cells() const { return _cells; }
  void sendAgain(std::size_t index);
  void deleteWork(std::size_t index);

 protected:
  SendFailureViewController() = default;

 private:
  void reloadData();
  void showEmptyTip();

  std::vector<SendDataModel> _dataArr;
  std::shared_ptr<ui::ScrollView> _workFailureTableView;
  std::vector<std::shared_ptr<NewUploadTableViewCell>> _cells;
  bool _emptyTipShown = false;
};
