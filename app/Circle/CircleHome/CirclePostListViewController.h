// The base of the circle post lists (hot posts, my posts, a tag's posts): a
// table of post rows under a pull-down header and a pull-up footer. Each
// list sends its own requests and decides its paging; the base keeps the
// posts, builds and measures the rows, opens a post on a tap, removes a
// deleted own post, and tells stale page replies from current ones.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Circle/CircleHome/CirclePostListActions.h"
#include "app/General/Utility/RowHeightCache.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class PlazaAnnounceModel;
class PlazaAnnouncementCell;

class CirclePostListViewController : public FatherViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public CirclePostListHost {
 public:
  static constexpr const char* kNoMoreText = "没有更多了";

  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }
  const std::vector<std::shared_ptr<PlazaAnnounceModel>>& posts() const { return _posts; }

  // ui::TableViewDataSource
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // CirclePostListHost
  std::shared_ptr<ui::ViewController> postListScreen() override;
  void ownPostDeleted(const std::shared_ptr<PlazaAnnounceModel>& post) override;
  void moderatorRemovedPost(const std::string& postId) override;

 protected:
  CirclePostListViewController() = default;

  // The table with its pull-down header and pull-up footer.
  void createPostTable(const ui::Rect& frame);
  virtual void refreshHeader() = 0;
  virtual void refreshFooter() = 0;
  // How a row shows: its action kind, the source line, the row blocks.
  virtual unsigned rowType(const PlazaAnnounceModel& post) const = 0;
  virtual bool showsSource() const { return false; }
  virtual CirclePostListActions::RowOptions rowOptions() const { return {}; }
  virtual double rowWithoutPictures() const = 0;

  // One record per post of a page's "data"."data".
  static std::vector<std::shared_ptr<PlazaAnnounceModel>> postsOfPage(const foundation::Value& data);
  // A new list is being asked for: replies to pages of older lists are stale.
  std::uint64_t startNewList() { return ++_listGeneration; }
  bool isCurrentList(std::uint64_t generation) const { return generation == _listGeneration; }
  std::uint64_t listGeneration() const { return _listGeneration; }
  void endHeaderRefreshing();
  void endFooterRefreshing();
  void endFooterWithNoMoreData();
  void resetFooter();
  void toast(const std::string& text);

  std::shared_ptr<ui::TableView> _tableView;
  std::vector<std::shared_ptr<PlazaAnnounceModel>> _posts;
  RowHeightCache _rowHeights;

 private:
  std::uint64_t _listGeneration = 0;
};
