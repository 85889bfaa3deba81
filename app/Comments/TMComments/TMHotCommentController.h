// The "热门" page of the vertical-comic comment screen: the hot comments of
// a whole book (loadType 0) or of one chapter (loadType 1, under a chapter
// header that slides away while the reader goes down the list). Pages come
// from "get_hot_comment_list260" with the server's "end" as the next start.
// A row opens its thread; its report or delete asks first in an alert. The
// container sets every value before it first touches the view, which loads
// the first page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Comments/TMComments/TMCommentsHeaderView.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

class TMBookChapterModel;
class TMCommentModel;
class TMCommentReportAndDelete;

namespace ui {
class ImageView;
class TableView;
}  // namespace ui

class TMHotCommentController : public ui::ViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public TMCommentsHeaderViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "hotCommentCell";
  static constexpr double kHeaderHeight = 54;
  static constexpr double kEstimatedRowHeight = 130;
  static constexpr const char* kLoadFailueText = "请点击图片重新进行加载";

  static std::shared_ptr<TMHotCommentController> create();

  const std::string& bookid() const { return _bookid; }
  void setBookid(std::string bookid) { _bookid = std::move(bookid); }
  const std::string& bookTitle() const { return _bookTitle; }
  void setBookTitle(std::string bookTitle) { _bookTitle = std::move(bookTitle); }
  const std::string& bookThumb() const { return _bookThumb; }
  void setBookThumb(std::string bookThumb) { _bookThumb = std::move(bookThumb); }
  const std::string& chapterid() const { return _chapterid; }
  void setChapterid(std::string chapterid) { _chapterid = std::move(chapterid); }
  const std::string& chapterTitle() const { return _chapterTitle; }
  void setChapterTitle(std::string chapterTitle) { _chapterTitle = std::move(chapterTitle); }
  const std::string& chapterThumb() const { return _chapterThumb; }
  void setChapterThumb(std::string chapterThumb) { _chapterThumb = std::move(chapterThumb); }
  const std::string& chapterCommentNum() const { return _chapterCommentNum; }
  void setChapterCommentNum(std::string count) { _chapterCommentNum = std::move(count); }
  const std::shared_ptr<TMBookChapterModel>& firstChapterModel() const { return _firstChapterModel; }
  void setFirstChapterModel(std::shared_ptr<TMBookChapterModel> model) { _firstChapterModel = std::move(model); }
  double edgeTop() const { return _edgeTop; }
  void setEdgeTop(double edgeTop) { _edgeTop = edgeTop; }
  unsigned long loadType() const { return _loadType; }
  void setLoadType(unsigned long loadType) { _loadType = loadType; }
  bool scrollViewToTop() const { return _scrollViewToTop; }
  // Whether the list answers the status-bar tap.
  void setScrollViewToTop(bool scrollViewToTop);

  const std::vector<std::shared_ptr<TMCommentModel>>& dataArray() const { return _dataArray; }
  const std::string& end() const { return _end; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView.lock(); }
  std::shared_ptr<TMCommentsHeaderView> headerView() const { return _headerView.lock(); }
  std::shared_ptr<ui::View> emptyImageView() const { return _emptyImageView.lock(); }
  std::shared_ptr<ui::ImageView> imageView_loadFailue() const { return _imageView_loadFailue.lock(); }

  void loadView() override;
  void viewDidLoad() override;

  void downloadNewDataWithBid(const std::string& bid, const std::string& chapterid, const std::string& start,
                              bool showHUD);
  void downloadMoreDataWithBid(const std::string& bid, const std::string& chapterid, const std::string& start);
  void parsingHotCommentsListData(const foundation::Value& reply);
  void showEmptyImageView();
  void showloadFailueCommentImageView();
  // The first page again, after a failure.
  void askAgain();

  void reportComment(const std::string& commentid);
  void deleteComment(const std::string& commentid);

  // TMCommentsHeaderViewDelegate
  void didThumbImageViewClick(ui::View& thumb) override;

  // ui::TableViewDataSource
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidScrollToTop(ui::ScrollView& scrollView) override;

 protected:
  TMHotCommentController();

 private:
  void createChapterInfoView();
  void reloadHeaderView();
  void createTableView();
  void sendHotCommentRequest(const std::string& start, bool showHUD, bool nextPage);
  void placeStatePicture(ui::View& picture);
  void removeCommentWithID(const std::string& commentid);
  void openThreadOf(const std::shared_ptr<TMCommentModel>& model);

  std::string _bookid;
  std::string _bookTitle;
  std::string _bookThumb;
  std::string _chapterid;
  std::string _chapterTitle;
  std::string _chapterThumb;
  std::string _chapterCommentNum;
  std::shared_ptr<TMBookChapterModel> _firstChapterModel;
  double _edgeTop = 0;
  unsigned long _loadType = 0;
  bool _scrollViewToTop = false;

  std::weak_ptr<ui::TableView> _tableView;
  std::vector<std::shared_ptr<TMCommentModel>> _dataArray;
  std::weak_ptr<ui::View> _emptyImageView;
  std::weak_ptr<ui::ImageView> _imageView_loadFailue;
  bool _isShowLoadFailue = true;
  std::string _end = "0";
  std::weak_ptr<TMCommentsHeaderView> _headerView;
  const std::shared_ptr<TMCommentReportAndDelete> _reportAndDelete;
};
