// The settings list of the My tab: the app settings store's switches and
// picture qualities in three sections, the entries to auto-unlock, the
// rights statement, feedback, contact, cache clearing and, logged in,
// logout. Every change goes straight to the store.
#pragma once

#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "app/My/Setting/AppSetCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class AppSetViewController : public FatherViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public AppSetDelegate {
 public:
  static constexpr const char* kLogoutTitle = "退出登录";
  static constexpr const char* kRightsStatementTitle = "著作权保护声明";
  static constexpr double kHeaderHeight = 35;
  static constexpr double kRowHeight = 43;

  static std::shared_ptr<AppSetViewController> create();

  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }

  void viewDidLoad() override;

  long numberOfSectionsInTableView(ui::TableView& tableView) override;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  void switchButtonClick(ui::Switch& sender, const ui::IndexPath& indexPath) override;
  void popingTheAlertControllerWithName(const std::string& title, const ui::IndexPath& indexPath);
  void handleExitButtonAction();
  void clearCaches();
  // Brings the footer with the logout button into view.
  void scrollToLogout();

 protected:
  AppSetViewController() = default;

 private:
  void buildTable();

  std::shared_ptr<ui::TableView> _tableView;
  std::weak_ptr<ui::Label> _cacheLabel;
};
