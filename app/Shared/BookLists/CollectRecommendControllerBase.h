// What the comic and novel picks of an empty bookcase share: a header with
// the mascot and a hint, and a list of recommended books, each with a
// collect button. A collect needs a logged-in user (a logged-out tap opens
// the login screen). After collecting, a pull on the list or a tap on the
// hint or the yellow banner posts the list's load-finish notification, so
// the bookcase page rebuilds its list. The last good reply is cached per app
// version for offline use.
//
// A list keeps its own picks and says how to load, show, open and collect
// them; this class does the rest.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Shared/BookLists/KPCollectRecommendCell.h"
#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

class KPCollectRecommendModel;

class CollectRecommendHeaderView;

class CollectRecommendControllerBase : public ui::ViewController,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate,
                                       public KPCollectRecommendCellDelegate {
 public:
  static constexpr const char* kEmptyHint = "这里空空的，先看看Zibb娘的推荐吧";
  static constexpr const char* kCollectedHint = "收藏成功，下拉刷新就能看到收藏的内容啦";
  static constexpr const char* kBannerText = "收藏成功，点击我就能看到收藏的内容啦";
  static constexpr const char* kShelfFullToast = "书架满啦，放不下了╮(╯▽╰)╭";
  static constexpr const char* kCollectFailedToast = "添加收藏失败";

  // Loads the list: offline from the cache, else from the server (start
  // "0" the first page), with or without the HUD.
  void downloadDataWithStart(const std::string& start, bool isShowHUD);
  // Shows the cached reply of this app version, if any.
  void loadCacheData();
  void setScrollViewToTop(bool scrollsToTop);
  bool scrollViewToTop() const { return _scrollViewToTop; }

  // The books collected from this list since it was last refreshed.
  const std::vector<std::string>& collectArray() const { return _collectArray; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }
  std::shared_ptr<ui::Label> tipsLabel() const;
  std::shared_ptr<ui::View> spaceView() const;
  std::shared_ptr<ui::Label> tipsLabelTwo() const { return _tipsLabelTwo; }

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
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  // KPCollectRecommendCellDelegate
  void didCollectBtnClick(ui::Button& button, long index) override;

 protected:
  using Pick = std::shared_ptr<KPCollectRecommendModel>;

  // What tells one list from the other.
  struct Kind {
    const char* cacheType;
    const char* loadFinishNotification;
    const char* cellIdentifier;
    // The list loads while the network state is not yet known.
    bool loadsWhileNetworkUnknown;
  };

  explicit CollectRecommendControllerBase(Kind kind) : _kind(kind) {}

  // The list's picks, kept by the list in its own model type.
  virtual std::size_t pickCount() const = 0;
  virtual Pick pickAt(std::size_t row) const = 0;
  virtual void clearPicks() = 0;
  virtual void addPick(const foundation::Value& item) = 0;

  virtual std::shared_ptr<KPCollectRecommendCell> makePickCell(const std::string& identifier) const = 0;
  virtual void showPick(KPCollectRecommendCell& cell, std::size_t row) = 0;

  virtual void requestPicks(const std::string& start, bool isShowHUD, MHXfrSuccessBlock onReply,
                            MHXfrFailureBlock onFailure) = 0;
  virtual void requestCollect(const Pick& pick, const std::string& userid, MHXfrSuccessBlock onReply) = 0;
  virtual void requestUncollect(const Pick& pick, const std::string& userid, MHXfrSuccessBlock onReply) = 0;
  // Keeps a collected pick on the shelf and in the collection manager.
  virtual void storeCollected(const Pick& pick, const std::string& userid, const foundation::Value& reply) = 0;
  // Drops an uncollected pick; false when it could not be dropped.
  virtual bool storeUncollected(const Pick& pick, const std::string& userid) = 0;
  // Marks the bookcase's list as seen.
  virtual void markShelfSeen() = 0;
  virtual void showOfflineToast() = 0;
  // After the collect is stored and shown.
  virtual void didCollect(const Pick& /*pick*/) {}

 private:
  void buildHeader();
  void layoutHeader();
  void showReply(const foundation::Value& reply);
  // The picks did not come: the cached ones show under the words, else the
  // failure with a retry.
  void picksFailed(const std::string& serverMessage);
  void checkIsCollect();
  void checkNeedRemindRefresh();
  void updateBanner();
  void reloadBookCaseData();
  void pulled();
  void endRefreshing();
  void collect(const Pick& pick);
  void uncollect(const Pick& pick);
  void setCollected(const Pick& pick, bool collected);

  const Kind _kind;
  std::vector<std::string> _collectArray;
  std::shared_ptr<ui::TableView> _tableView;
  std::shared_ptr<CollectRecommendHeaderView> _headerView;
  std::shared_ptr<ui::Label> _tipsLabelTwo;
  bool _scrollViewToTop = false;
};
