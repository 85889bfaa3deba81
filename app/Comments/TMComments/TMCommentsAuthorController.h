// The "作者" page of the vertical-comic comment screen: the comments the
// work's author wrote, each with the reader comment it answers, paged by
// "get_author_comment" with the server's "end" as the next start. A row
// opens its thread (the answered comment's thread for an answer); report and
// delete ask first in an alert. The container sets the values before it
// first touches the view, which loads the first page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

class TMBookChapterModel;
class TMCommentModel;
class TMCommentReportAndDelete;

namespace ui {
class TableView;
}  // namespace ui

class TMCommentsAuthorController : public ui::ViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "authorcell";
  static constexpr double kEstimatedRowHeight = 180;
  static constexpr const char* kNetworkFailureText = "网络请求失败";

  static std::shared_ptr<TMCommentsAuthorController> create();

  const std::string& bookid() const { return _bookid; }
  void setBookid(std::string bookid) { _bookid = std::move(bookid); }
  const std::string& bookTitle() const { return _bookTitle; }
  void setBookTitle(std::string bookTitle) { _bookTitle = std::move(bookTitle); }
  const std::string& bookThumb() const { return _bookThumb; }
  void setBookThumb(std::string bookThumb) { _bookThumb = std::move(bookThumb); }
  const std::shared_ptr<TMBookChapterModel>& firstChapterModel() const { return _firstChapterModel; }
  void setFirstChapterModel(std::shared_ptr<TMBookChapterModel> model) { _firstChapterModel = std::move(model); }
  double edgeTop() const { return _edgeTop; }
  void setEdgeTop(double edgeTop) { _edgeTop = edgeTop; }
  bool scrollViewToTop() const { return _scrollViewToTop; }
  // Whether the list answers the status-bar tap.
  void setScrollViewToTop(bool scrollViewToTop);

  const std::vector<std::shared_ptr<TMCommentModel>>& dataArray() const { return _dataArray; }
  const std::string& end() const { return _end; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }
  std::shared_ptr<ui::View> emptyImageView() const { return _emptyImageView.lock(); }

  void loadView() override;
  void viewDidLoad() override;

  // The type and chapter id are not sent.
  void downloadTMCommentList230WithBid(const std::string& bid, const std::string& start, const std::string& type,
                                       const std::string& userid, const std::string& chapterid);
  void parsingTMCommentsListData(const foundation::Value& reply);
  void showEmptyImageView();

  void reportComment(const std::string& commentid);
  void deleteComment(const std::string& commentid);

  // ui::TableViewDataSource
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // The first page again, after a failure.
  void askAgain();

 protected:
  TMCommentsAuthorController();

 private:
  void pageFailed(const std::string& serverMessage);
  void removeCommentWithID(const std::string& commentid);

  std::string _bookid;
  std::string _bookTitle;
  std::string _bookThumb;
  std::shared_ptr<TMBookChapterModel> _firstChapterModel;
  double _edgeTop = 0;
  bool _scrollViewToTop = false;

  std::vector<std::shared_ptr<TMCommentModel>> _dataArray;
  std::string _end = "0";
  std::shared_ptr<ui::TableView> _tableView;
  std::weak_ptr<ui::View> _emptyImageView;
  const std::shared_ptr<TMCommentReportAndDelete> _reportAndDelete;
};
