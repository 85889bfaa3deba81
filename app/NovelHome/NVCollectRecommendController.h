// The novel picks shown in place of an empty novel bookcase: a header with
// the mascot and a hint, and a list of recommended novels, each with a
// collect button. A collect needs a logged-in user (a logged-out tap opens
// the login screen). After collecting, a pull on the list or a tap on the
// hint or the yellow banner posts "collectNovelLoadFinish", so the novel
// bookcase page rebuilds its list. The last good reply is cached per app
// version for offline use; while the network state is not yet known the
// list is loaded as when online.
//
// The bookcase tab creates it, lays its view over the novel page and calls
// viewWillAppear each time it shows the list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Shared/BookLists/KPCollectRecommendCell.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

class NVCollectRecommendModel;

class CollectRecommendHeaderView;

class NVCollectRecommendController : public ui::ViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public KPCollectRecommendCellDelegate {
 public:
  static constexpr const char* kCacheType = "novel";
  static constexpr const char* kEmptyHint = "这里空空的，先看看Zibb娘的推荐吧";
  static constexpr const char* kCollectedHint = "收藏成功，下拉刷新就能看到收藏的内容啦";
  static constexpr const char* kBannerText = "收藏成功，点击我就能看到收藏的内容啦";
  static constexpr const char* kLoadFinishNotification = "collectNovelLoadFinish";
  static constexpr const char* kShelfFullToast = "书架满啦，放不下了╮(╯▽╰)╭";
  static constexpr const char* kCollectFailedToast = "添加收藏失败";

  static std::shared_ptr<NVCollectRecommendController> create();

  // Loads the list: offline from the cache, else from the server (start
  // "0" the first page), with or without the HUD.
  void downloadDataWithStart(const std::string& start, bool isShowHUD);
  // Shows the cached reply of this app version, if any.
  void loadCacheData();
  void setScrollViewToTop(bool scrollsToTop);
  bool scrollViewToTop() const { return _scrollViewToTop; }

  const std::vector<std::shared_ptr<NVCollectRecommendModel>>& dataArray() const { return _dataArray; }
  // The novels collected from this list since it was last refreshed.
  const std::vector<std::string>& collectArray() const { return _collectArray; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }
  std::shared_ptr<ui::Label> tipsLabel() const;
  std::shared_ptr<ui::Label> tipsLabelTwo() const { return _tipsLabelTwo; }
  std::shared_ptr<ui::View> spaceView() const;

  void viewDidLoad() override;
  // Loads the first page unless the view is hidden.
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // ui::TableViewDataSource
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  // KPCollectRecommendCellDelegate
  void didCollectBtnClick(ui::Button& button, long index) override;

 protected:
  NVCollectRecommendController() = default;

 private:
  void buildHeader();
  void layoutHeader();
  void showReply(const foundation::Value& reply);
  void checkIsCollect();
  void checkNeedRemindRefresh();
  void updateBanner();
  void reloadBookCaseData();
  void pulled();
  void endRefreshing();
  void collect(const std::shared_ptr<NVCollectRecommendModel>& model);
  void uncollect(const std::shared_ptr<NVCollectRecommendModel>& model);
  void setCollected(const std::shared_ptr<NVCollectRecommendModel>& model, bool collected);

  std::vector<std::shared_ptr<NVCollectRecommendModel>> _dataArray;
  std::vector<std::string> _collectArray;
  std::shared_ptr<ui::TableView> _tableView;
  std::shared_ptr<CollectRecommendHeaderView> _headerView;
  std::shared_ptr<ui::Label> _tipsLabelTwo;
  bool _scrollViewToTop = false;
};
