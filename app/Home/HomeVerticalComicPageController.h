// The vertical-comic page of the comic home: the recommended vertical comics,
// one wide row each, paged by the server's "end". The first page is kept in
// the URL reply cache like a home section: shown at once at load and asked
// again only when it is not fresh; a pull asks for it again, the end of the
// list for the next page. A tap opens the comic's detail page; a tap on its
// class label opens the comics of that class.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/XFR/MHXfrNewestRequest.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

class HomeVerticalComicPageController : public ui::ViewController,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate {
 public:
  static std::shared_ptr<HomeVerticalComicPageController> create();

  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }
  void setScrollViewToTop(bool scrollsToTop);
  const std::vector<foundation::Value>& comics() const { return _comics; }

  // Asks for the first page again.
  void refresh();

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
  HomeVerticalComicPageController() = default;

 private:
  void showPage(const foundation::Value& reply, bool firstPage);
  void loadNextPage();
  void openClass(const foundation::Value& classLabel);
  void failed();
  void endRefreshing();

  std::string _userid;
  std::vector<foundation::Value> _comics;
  std::string _cdn;
  std::string _nextStart;
  MHXfrNewestRequest _pages;
  bool _scrollViewToTop = false;
  std::shared_ptr<ui::TableView> _tableView;
};
