// The "more" list of comics: a paged table of books opened from the comic
// home's sections, topics and recent updates, from a comic's detail page
// (the author's other works) and from a personal home page ("TA的漫画").
//
// The opener creates it, sets typeWay and what that way needs, and pushes it:
//   kTypeWaySection, kTypeWayTopic  requestType (the section or topic type)
//                                   and titleName
//   kTypeWayUpdates                 nothing more ("最近更新")
//   kTypeWayAuthorWorks (11111)     dataArray, the works already known
//                                   ("该作者的其他作品"; nothing is requested)
//   kTypeWayAuthorComics (11112)    author_bookid: lists the comics of that
//                                   book's author ("TA的漫画")
// Lists that request page by page with the server's "end" as the next start;
// a pull on the list loads its first page again. A tap opens the book.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Home/HomeLists.h"
#include "app/XFR/MHXfrNewestRequest.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class MoreComicViewController : public FatherViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
 public:
  static constexpr int kTypeWaySection = 1;
  static constexpr int kTypeWayTopic = 2;
  static constexpr int kTypeWayUpdates = 3;
  static constexpr int kTypeWayAuthorWorks = 11111;
  static constexpr int kTypeWayAuthorComics = 11112;
  static constexpr const char* kNetworkToast = HomeLists::kNetworkToast;

  static std::shared_ptr<MoreComicViewController> create();

  int typeWay() const { return _typeWay; }
  void setTypeWay(int typeWay) { _typeWay = typeWay; }
  const std::string& author_bookid() const { return _author_bookid; }
  void setAuthor_bookid(std::string bookid) { _author_bookid = std::move(bookid); }
  const std::string& requestType() const { return _requestType; }
  void setRequestType(std::string type) { _requestType = std::move(type); }
  const std::string& titleName() const { return _titleName; }
  void setTitleName(std::string title) { _titleName = std::move(title); }
  // The books shown, as dictionaries of the comic lists.
  const std::vector<foundation::Value>& dataArray() const { return _dataArray; }
  void setDataArray(std::vector<foundation::Value> books) { _dataArray = std::move(books); }

  // The title the list shows.
  std::string listTitle() const;
  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // ui::TableViewDataSource
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  MoreComicViewController() = default;

 private:
  bool requestsPages() const;
  void loadPage(const std::string& start);
  void sendRequest(const std::string& start);
  void handleReply(const std::string& start, const foundation::Value& reply);
  // A page failed: with no books the failure shows, else the books stay.
  void handleFailure(const std::string& start, const std::string& serverMessage);
  void endRefreshing();
  void updateEmptyView();

  int _typeWay = kTypeWaySection;
  std::string _author_bookid;
  std::string _requestType;
  std::string _titleName;
  std::vector<foundation::Value> _dataArray;
  std::string _nextStart;
  MHXfrNewestRequest _pages;
  std::shared_ptr<ui::TableView> _tableView;
};
