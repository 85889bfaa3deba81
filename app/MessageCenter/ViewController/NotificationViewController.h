// "通知": the user's system notices, page by page from the comic API, each a
// card greyed once read. A tap opens what the notice points at (a comic, an
// http(s) web page, a novel or a vertical comic); coming back greys the
// tapped card. Read marks live on the phone only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Utility/PageInFlight.h"
#include "platform/foundation/Value.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class NotificationWholeUserFrameModel;

class NotificationViewController : public FatherViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public KPNetErrorRefreshing {
 public:
  static constexpr const char* kTitle = "通知";
  static constexpr const char* kFailedText = "网络连接失败，请检查网络设置";
  static constexpr const char* kNoMoreText = "没有更多消息了";
  static constexpr long kPrefetchDistance = 7;

  static std::shared_ptr<NotificationViewController> create();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // The first page (also the pull down) and the page after `end`.
  void getData();
  void loadReplyMoreData();
  // The tap on the network-error picture: the first page again.
  void netErrorRefreshRequest() override;

  std::shared_ptr<ui::TableView> tableView() const { return _tableView.lock(); }
  const std::vector<std::shared_ptr<NotificationWholeUserFrameModel>>& dataArray() const { return _dataArray; }
  const foundation::Value& end() const { return _end; }
  bool ifLoadMore() const { return _ifLoadMore; }

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  NotificationViewController() = default;

 private:
  enum class PageKind { first, next };
  void requestPage(const std::string& start, PageKind kind);
  void applyPage(const foundation::Value& reply, PageKind kind);
  void pageFailed(const std::string& serverMessage, PageKind kind);
  void installRefreshControls();

  std::weak_ptr<ui::TableView> _tableView;
  std::vector<std::shared_ptr<NotificationWholeUserFrameModel>> _dataArray;
  std::string _userid;
  foundation::Value _end = 0;
  // The next page, asked once.
  PageInFlight _nextPage;
  std::optional<ui::IndexPath> _indexPathRow;
  std::string _cdnStr;
  bool _ifLoadMore = true;
};
