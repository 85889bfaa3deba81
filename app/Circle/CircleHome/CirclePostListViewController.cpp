/*
 * Turns the _posts vector into table rows and feeds taps and deletions back into it. A derived
 * screen calls createPostTable() once its view exists, then fills _posts from postsOfPage() and
 * reloads. The table asks back for the row count, heights and cells, and each cell is wired to
 * this object as its host. Deletions shrink _posts before the table hears of them, since the
 * vector is the only source of the row count.
 */
#include "app/Circle/CircleHome/CirclePostListViewController.h"

#include <algorithm>

#include "app/Circle/CircleHome/CirclePostRowHeight.h"
#include "app/Circle/CircleHome/PlazaAnnounceModel.h"
#include "app/Circle/CircleHome/PlazaAnnouncementCell.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/AutoresizingMask.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

// Calls shared_from_this(), so the screen must already be owned by a shared_ptr; a constructor is
// too early. The data source and delegate are handed over as weak pointers and the refresh
// closures go through weak_from_this(), so the table held in _tableView doesn't own its own
// screen.
void CirclePostListViewController::createPostTable(const ui::Rect& frame) {
  _tableView = ui::TableView::create(frame, ui::TableViewStyle::plain);
  _tableView->setAccessibilityIdentifier("circlePostList");
  _tableView->setAutoresizingMask(ui::AutoresizingMask::flexibleWidth | ui::AutoresizingMask::flexibleHeight);
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  auto self = std::static_pointer_cast<CirclePostListViewController>(shared_from_this());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  _tableView->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { refreshHeader(); })));
  _tableView->setRefreshFooter(ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { refreshFooter(); })));
  view()->addSubview(_tableView);
}

// Takes the reply's inner "data" object, not the whole reply: the list sits in a second "data" key
// inside it. The records keep the server's order.
std::vector<std::shared_ptr<PlazaAnnounceModel>> CirclePostListViewController::postsOfPage(const foundation::Value& data) {
  std::vector<std::shared_ptr<PlazaAnnounceModel>> posts;
  const foundation::Value& list = foundation::arrayValue(data, "data");
  for (const foundation::Value& post : list) posts.push_back(PlazaAnnounceModel::initDataWithDic(post));
  return posts;
}

// Does nothing before the table or its header exists, so reply handlers can call it without
// checking; the footer helpers below do the same.
void CirclePostListViewController::endHeaderRefreshing() {
  if (auto header = _tableView ? _tableView->refreshHeader() : nullptr) header->endRefreshing();
}

void CirclePostListViewController::endFooterRefreshing() {
  if (auto footer = _tableView ? _tableView->refreshFooter() : nullptr) footer->endRefreshing();
}

void CirclePostListViewController::endFooterWithNoMoreData() {
  if (auto footer = _tableView ? _tableView->refreshFooter() : nullptr) footer->endRefreshingWithNoMoreData();
}

void CirclePostListViewController::resetFooter() {
  if (auto footer = _tableView ? _tableView->refreshFooter() : nullptr) footer->resetNoMoreData();
}

void CirclePostListViewController::toast(const std::string& text) { UIViewControllerKP_helper::showMessage(*this, text); }

long CirclePostListViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_posts.size());
}

std::shared_ptr<ui::TableViewCell> CirclePostListViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                      const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<PlazaAnnouncementCell>(
      tableView.dequeueReusableCell(PlazaAnnouncementCell::kReuseIdentifier));
  // Taken when the table has no cell to reuse, or when the one it returned is of another class and
  // the cast gave null.
  if (!cell) cell = PlazaAnnouncementCell::create();
  const auto& post = _posts.at(static_cast<std::size_t>(indexPath.row));
  cell->setType(rowType(*post));
  cell->setIsShowFrom(showsSource());
  cell->setPlazaModel(post);
  // The host is a sibling base of the view controller, hence the dynamic cast. A reused cell may
  // have served another post, so its actions are set again for each row shown.
  auto host = std::dynamic_pointer_cast<CirclePostListHost>(shared_from_this());
  CirclePostListActions::configureRow(*cell, post, host, rowOptions());
  return cell;
}

double CirclePostListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  return CirclePostRowHeight::rowHeight(*_posts.at(static_cast<std::size_t>(indexPath.row)), rowWithoutPictures(),
                                        _rowHeights);
}

void CirclePostListViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // A tap on a row that _posts no longer holds is ignored.
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= _posts.size()) return;
  CirclePostListActions::openPostDetail(*this, _posts[static_cast<std::size_t>(indexPath.row)]->idStr);
}

std::shared_ptr<ui::ViewController> CirclePostListViewController::postListScreen() {
  return std::static_pointer_cast<ui::ViewController>(shared_from_this());
}

void CirclePostListViewController::ownPostDeleted(const std::shared_ptr<PlazaAnnounceModel>& post) {
  // Matches the record by pointer, not by post number. If a reload has replaced the records since
  // the dialog opened, the old pointer isn't found and the table is left alone.
  const auto found = std::find(_posts.begin(), _posts.end(), post);
  if (found == _posts.end()) return;
  const long row = static_cast<long>(found - _posts.begin());
  // The erase comes first: the table checks its row count against numberOfRowsInSection() when
  // rows are deleted.
  _posts.erase(found);
  _tableView->deleteRowsAtIndexPaths({ui::IndexPath::forRow(row, 0)}, ui::TableViewRowAnimation::left);
}

void CirclePostListViewController::moderatorRemovedPost(const std::string& postId) {
  // Only the number is known here, so both sides are compared as integers and the first match
  // goes. The table reloads even when nothing matched.
  const std::int64_t id = foundation::integerValue(foundation::Value(postId));
  const auto found = std::find_if(_posts.begin(), _posts.end(), [id](const auto& post) {
    return foundation::integerValue(foundation::Value(post->idStr)) == id;
  });
  if (found != _posts.end()) _posts.erase(found);
  _tableView->reloadData();
}
