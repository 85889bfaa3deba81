// The praises other users gave to the user's comments, on comics (type 0,
// "漫画评论的赞") or novels (type 1, "小说评论的赞"), page by page with a pull
// down to refresh and a pull up for the next page. A tap on a row's box
// opens the praised comment; a comment deleted there leaves the list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class CommentPraisedModel;

class KPCommentPraisedViewController : public FatherViewController,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate {
 public:
  using Praises = std::vector<std::shared_ptr<CommentPraisedModel>>;

  static constexpr const char* kNoMoreText = "没有更多了";

  static std::shared_ptr<KPCommentPraisedViewController> create(unsigned long commentPraisedType);

  unsigned long commentPraisedType() const { return _commentPraisedType; }
  const Praises& praisedDataArray() const;
  const std::shared_ptr<ui::TableView>& commentPraisedTableView() const { return _commentPraisedTableView; }

  void viewDidLoad() override;

  void requestPage(const std::string& start);
  void refreshHeader();
  void loadMoreFooter();
  // The praised comment with that id was deleted: its first row goes.
  void removePraisedComment(const std::string& commentID);

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;

 protected:
  explicit KPCommentPraisedViewController(unsigned long type) : _commentPraisedType(type) {}

 private:
  bool isComicMode() const { return _commentPraisedType == 0; }
  Praises& modeList();
  foundation::Value& modeEnd();
  void applyPage(const foundation::Value& reply);
  void endRefreshing();
  void openPraisedComment(const std::string& commentID);

  unsigned long _commentPraisedType = 0;
  std::string _userid = "0";
  foundation::Value _endid_comic;
  foundation::Value _endid_fiction;
  Praises _praisedComicDataArray;
  Praises _praisedFictionDataArray;
  std::shared_ptr<ui::TableView> _commentPraisedTableView;
};
