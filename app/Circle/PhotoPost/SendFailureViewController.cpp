/*
 * Shows the queue rows whose upload failed as a column of cards and lets the user requeue or
 * delete each one. The rows are read from the table once, on loading, and the cards are then
 * rebuilt from that list in memory, so a deletion has to change both. A card knows its row just by
 * position, which is why deleting one rebuilds the whole column.
 */
#include "app/Circle/PhotoPost/SendFailureViewController.h"

#include <algorithm>

#include "app/Circle/PhotoPost/NewUploadTableViewCell.h"
#include "app/General/Views/BlankOrNoNetworkTipView.h"
#include "app/Shared/SendQueue/TableManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

std::shared_ptr<SendFailureViewController> SendFailureViewController::create() {
  return std::shared_ptr<SendFailureViewController>(new SendFailureViewController());
}

void SendFailureViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView(kTitle);
  TableManager::createTable();
  // A failed read counts as an empty queue. Type "2" marks a failed upload; rows in other states
  // stay in the table and are not shown.
  for (const auto& row : TableManager::getAllData().value_or(std::vector<SendDataModel>{})) {
    if (row.uploadType == "2") _dataArr.push_back(row);
  }
  std::reverse(_dataArr.begin(), _dataArr.end());
  const auto screen = ui::Screen::mainScreen().bounds();
  _workFailureTableView = ui::ScrollView::create(ui::Rect{0, 0, screen.width(), screen.height() - 64});
  _workFailureTableView->setBackgroundColor(graphics::Color::rgb255(239, 239, 239));
  _workFailureTableView->setShowsVerticalScrollIndicator(false);
  _workFailureTableView->setAccessibilityIdentifier("sendFailure.list");
  view()->addSubview(_workFailureTableView);
  reloadData();
}

void SendFailureViewController::reloadData() {
  for (const auto& cell : _cells) cell->removeFromSuperview();
  _cells.clear();
  const double width = _workFailureTableView->bounds().width();
  double y = 0;
  // The screen owns the cells and the cells own these blocks, so a strong capture would form a
  // cycle that keeps them all alive.
  auto weak = std::weak_ptr<SendFailureViewController>(
      std::static_pointer_cast<SendFailureViewController>(sharedController()));
  for (std::size_t index = 0; index < _dataArr.size(); ++index) {
    auto cell = NewUploadTableViewCell::create(width);
    cell->setDataModel(_dataArr[index]);
    cell->setFrame({0, y, width, cell->bigView()->frame().maxY()});
    const std::string card = "sendFailure.card." + std::to_string(index);
    cell->setAccessibilityIdentifier(card);
    cell->refreshButton()->setAccessibilityIdentifier(card + ".again");
    cell->deleteButton()->setAccessibilityIdentifier(card + ".delete");
    cell->refreshButtonBlock = [weak, index](ui::Button&) {
      if (auto screen = weak.lock()) screen->sendAgain(index);
    };
    cell->deleteButtonBlock = [weak, index](ui::Button&) {
      if (auto screen = weak.lock()) screen->deleteWork(index);
    };
    y += cell->frame().height();
    _workFailureTableView->addSubview(cell);
    _cells.push_back(cell);
  }
  _workFailureTableView->setContentSize({width, y});
  if (_dataArr.empty()) showEmptyTip();
}

void SendFailureViewController::showEmptyTip() {
  // Deleting the last card leads back here through reloadData; the flag keeps a second tip from
  // being stacked on the first.
  if (_emptyTipShown) return;
  _emptyTipShown = true;
  BlankOrNoNetworkTipView::showTipsViewOnViewController(sharedController(), view()->bounds(), kEmptyText,
                                                        "contentBlank_icon", nullptr);
}

void SendFailureViewController::sendAgain(std::size_t index) {
  if (index >= _dataArr.size()) return;
  // Popping may release the last outside owner, so this reference holds the screen until the
  // method ends.
  auto protector = sharedController();
  SendDataModel row = _dataArr[index];
  row.uploadType = "3";
  TableManager::updateData(row);
  foundation::NotificationCenter::defaultCenter().post(kWorkSendNotification);
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void SendFailureViewController::deleteWork(std::size_t index) {
  if (index >= _dataArr.size()) return;
  // The table row goes first, while the element is still there to name it. With three rows,
  // erasing index 1 moves the row at 2 down to 1, and the rebuild gives its card the new index.
  TableManager::deleteData(_dataArr[index]);
  _dataArr.erase(_dataArr.begin() + static_cast<long>(index));
  reloadData();
}
