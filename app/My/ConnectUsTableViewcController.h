// How to reach the makers of the app: five contact rows above the app's
// version and logo. The first two rows open their web pages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class ConnectUsTableViewcController : public FatherViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
 public:
  static constexpr const char* kAuthorSite = "http://author.brimel.test";
  static constexpr const char* kWeiboPage = "http://m.weibo.test/brimelmanhua";

  static constexpr const char* kWeiboName = "Brimel漫画";
  static constexpr const char* kWechatName = "Brimel漫画";
  static constexpr const char* kBusinessMail = "business@brimel.test";
  static constexpr const char* kGroupNumber = "123456789";

  static constexpr const char* kAuthorSiteTitle = "作者投稿";
  static constexpr const char* kWeiboPageTitle = "Brimel微博主页";

  static std::shared_ptr<ConnectUsTableViewcController> create();

  // The contacts as (label, value), in row order.
  static std::vector<std::pair<std::string, std::string>> contacts();
  // The titled web page a contact row opens; none for the rows that open nothing.
  static std::shared_ptr<ui::ViewController> contactPage(long row);

  const std::vector<std::string>& dataSource() const { return _dataSource; }

  void viewDidLoad() override;

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  ConnectUsTableViewcController() = default;

 private:
  std::vector<std::string> _dataSource;
  std::shared_ptr<ui::TableView> _tableView;
};
