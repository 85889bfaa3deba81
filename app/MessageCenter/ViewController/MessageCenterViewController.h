// "消息中心": five fixed rows (system notices, comic comments, comic comment
// praises, novel comments, novel comment praises), each with its unread
// badge from the shared MessageCenter, opening the list of its kind. The
// screen asks for fresh counts each time it comes into view and shows a
// row's count only once a change of it has arrived. A count it asked for
// that cannot be had says so in the badge's place (with the server's words
// in a toast), and a tap there asks for the counts again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Subscription.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class MessageCenterViewController : public FatherViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
 public:
  static constexpr const char* kTitle = "消息中心";
  static constexpr const char* kLoggedOutText = "您还未登录，登录后才有相关数据←_←";
  static constexpr const char* kOfflineText = "网络连接失败，请检查网络设置";
  static constexpr long kRowCount = 5;

  static std::shared_ptr<MessageCenterViewController> create();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  const std::shared_ptr<ui::TableView>& messageTableView() const { return _messageTableView; }
  const std::string& userid() const { return _userid; }

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  MessageCenterViewController() = default;

 private:
  void getUserid();
  void createTableView();
  void observeCounts();
  // Asks for every count, the rows' failures told back.
  void requestCounts();
  void countFailed(long row, const std::string& serverMessage);
  // The list a row opens.
  std::shared_ptr<ui::ViewController> screenForRow(long row) const;

  std::string _userid = "0";
  std::array<std::optional<std::int64_t>, kRowCount> _counts;
  std::array<bool, kRowCount> _failed{};
  std::shared_ptr<ui::TableView> _messageTableView;
  std::vector<foundation::Subscription> _subscriptions;
};
