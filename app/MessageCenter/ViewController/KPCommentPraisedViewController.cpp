/*
 * Shows a paged list of praised comments, working on whichever of two list-and-cursor pairs
 * isComicMode() selects. requestPage fetches a page, applyPage appends its rows and moves the
 * cursor, and the table callbacks read the same list to size and fill rows. Pulling the header
 * empties the list and starts again at "0", while the footer continues from the stored cursor. A
 * tapped row is found again by comment ID and opened on a pushed screen, which can report a
 * deletion back so the row is dropped here.
 */
#include "app/MessageCenter/ViewController/KPCommentPraisedViewController.h"

#include <algorithm>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/MessageCenter/Model/CommentPraisedModel.h"
#include "app/MessageCenter/View/KPCommentPraisedCellAboutFictionAndComic.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

// The result must be owned by a shared_ptr, because viewDidLoad and the callbacks depend on
// sharedController() and weak_from_this().
std::shared_ptr<KPCommentPraisedViewController> KPCommentPraisedViewController::create(
    unsigned long commentPraisedType) {
  return std::shared_ptr<KPCommentPraisedViewController>(new KPCommentPraisedViewController(commentPraisedType));
}

const KPCommentPraisedViewController::Praises& KPCommentPraisedViewController::praisedDataArray() const {
  return isComicMode() ? _praisedComicDataArray : _praisedFictionDataArray;
}

// Mutable twin of praisedDataArray(). The two and modeEnd() must keep making the same choice, or
// rows would be stored in one list and read, or paged, from the other.
KPCommentPraisedViewController::Praises& KPCommentPraisedViewController::modeList() {
  return isComicMode() ? _praisedComicDataArray : _praisedFictionDataArray;
}

Value& KPCommentPraisedViewController::modeEnd() { return isComicMode() ? _endid_comic : _endid_fiction; }

void KPCommentPraisedViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  const std::string userid = UserManager::userid();
  // An empty user id is sent as "0", so a request carries some id even without one from
  // UserManager.
  _userid = userid.empty() ? "0" : userid;
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  _commentPraisedTableView = ui::TableView::create({0, 0, screen.width(), screen.height() - 64},
                                                   ui::TableViewStyle::plain);
  _commentPraisedTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  auto footer = ui::View::create();
  footer->setBackgroundColor(graphics::Color::clear());
  _commentPraisedTableView->setTableFooterView(footer);
  _commentPraisedTableView->setAccessibilityIdentifier("praise.list");
  // The table gets weak references to its data source and delegate. The controller owns the table,
  // so strong ones would form a cycle that keeps both alive.
  auto self = std::static_pointer_cast<KPCommentPraisedViewController>(sharedController());
  _commentPraisedTableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _commentPraisedTableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_commentPraisedTableView);
  // Types other than 0 and 1 get no title and no first request, though the pull controls below are
  // still attached.
  if (_commentPraisedType == 0) {
    setATitleView("漫画评论的赞");
    requestPage("0");
  } else if (_commentPraisedType == 1) {
    setATitleView("小说评论的赞");
    requestPage("0");
  }
  _commentPraisedTableView->setRefreshHeader(
      ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { refreshHeader(); })));
  _commentPraisedTableView->setRefreshFooter(
      ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { loadMoreFooter(); })));
}

void KPCommentPraisedViewController::requestPage(const std::string& start) {
  // The comic base is joined without a slash and the novel base with one, so the comic setting has
  // to bring its own trailing slash.
  const std::string url = isComicMode()
                              ? MHXfrSettings::shared().comicBase() + "app/?c=Comment&a=get_comment_praise_list"
                              : MHXfrSettings::shared().novelBase() + "/app/?c=BookComment&a=get_comment_praise_list";
  // A failed transfer only stops the indicators. Rows and cursor stay as they were, so the next
  // footer pull asks for the same page again.
  MHXfrNetworkAPI::getPraisedAboutFictionAndComicByUserid(
      Value(_userid), Value(start), Value("0"), Value("0"), url,
      foundation::guard(weak_from_this(), [this](Value& reply) { applyPage(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { endRefreshing(); }), false);
}

// Header and footer are checked for null because viewDidLoad sends the first request before
// attaching either.
void KPCommentPraisedViewController::endRefreshing() {
  if (auto header = _commentPraisedTableView->refreshHeader()) header->endRefreshing();
  if (auto footer = _commentPraisedTableView->refreshFooter()) footer->endRefreshing();
}

// Rows are appended, never replaced, so whoever asks for the first page again must empty the list
// beforehand. When an accepted reply holds no array, list and cursor stay unchanged and the table
// still reloads.
void KPCommentPraisedViewController::applyPage(const Value& reply) {
  // "code" compares by value: the number 0 and the text "0" alike.
  if (!MHXfrReply::isCodeZero(reply)) return;
  const Value& data = foundation::dictValue(reply, "data");
  const Value* list = foundation::find(data, "data");
  bool lastPage = false;
  if (list && list->is_array()) {
    const Value* end = foundation::find(data, "end");
    // A missing or zero end leaves the cursor alone. With end 40 the next footer pull starts at
    // "40"; if that reply carries end 0, the cursor is still 40. Whether the list is finished is
    // decided separately by isLastPage.
    if (end && foundation::integerValue(*end) != 0) modeEnd() = *end;
    lastPage = end && MHXfrReply::isLastPage(*end);
    // The page that ends the list shows its rows too.
    for (const Value& item : *list) modeList().push_back(CommentPraisedModel::initWithDic(item));
  }
  _commentPraisedTableView->reloadData();
  endRefreshing();
  // This runs after endRefreshing(), so the end state is the last thing set on the footer. The
  // emptiness test already counts the rows of this page.
  if (auto footer = _commentPraisedTableView->refreshFooter(); footer && lastPage) {
    RefreshFooterEnd::showEnd(*footer, !modeList().empty());
    UIViewControllerKP_helper::showMessage(*this, kNoMoreText);
  }
}

void KPCommentPraisedViewController::refreshHeader() {
  if (auto footer = _commentPraisedTableView->refreshFooter()) {
    // Clears the end state left by an earlier last page, so the footer can load again for the
    // restarted list.
    footer->resetNoMoreData();
    footer->endRefreshing();
  }
  // Without this, the first page would be appended below the old rows and show them twice.
  modeList().clear();
  // The emptied list shows at once, so a tap never meets a row it no longer holds.
  _commentPraisedTableView->reloadData();
  requestPage("0");
}

void KPCommentPraisedViewController::loadMoreFooter() {
  if (auto header = _commentPraisedTableView->refreshHeader()) header->endRefreshing();
  // Before any page named its end, the next page starts at 0.
  requestPage(modeEnd().is_null() ? "0" : foundation::stringValue(modeEnd()));
}

// Drops the first row with this ID from the list of the current mode. An unknown ID removes
// nothing and only reloads the table.
void KPCommentPraisedViewController::removePraisedComment(const std::string& commentID) {
  Praises& list = modeList();
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& model) { return model->ID == commentID; });
  if (found != list.end()) list.erase(found);
  _commentPraisedTableView->reloadData();
}

void KPCommentPraisedViewController::openPraisedComment(const std::string& commentID) {
  const Praises& list = modeList();
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& model) { return model->ID == commentID; });
  // The row may have gone since its cell was built, for instance through a header pull, and then
  // the tap does nothing.
  if (found == list.end()) return;
  AppScreens::PraisedCommentOpening opening;
  opening.comic = isComicMode();
  opening.bookID = (*found)->bookid;
  opening.commentID = (*found)->ID;
  // The opened screen reports the deleted ID through this callback, which holds no owning
  // reference to the controller.
  opening.deleted = foundation::guard(weak_from_this(),
                                      [this](const std::string& deleted) { removePraisedComment(deleted); });
  auto screen = AppScreens::shared().praisedComment(opening);
  auto navigation = navigationController();
  if (screen && navigation) navigation->pushViewController(screen, true);
}

long KPCommentPraisedViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(praisedDataArray().size());
}

double KPCommentPraisedViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // The cast turns a negative row into a huge number, so the single comparison below rejects both
  // -1 and a row past the end.
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= praisedDataArray().size()) return 0;
  const CommentPraisedModel& model = *praisedDataArray()[row];
  return KPCommentPraisedCellAboutFictionAndComic::heightForCellMainStr(model.mainCommentStr(), model.maxWidth());
}

double KPCommentPraisedViewController::heightForFooterInSection(ui::TableView&, long) { return 0.01; }

std::shared_ptr<ui::TableViewCell> KPCommentPraisedViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<KPCommentPraisedCellAboutFictionAndComic>(
      tableView.dequeueReusableCell(KPCommentPraisedCellAboutFictionAndComic::kReuseIdentifier));
  if (!cell) cell = KPCommentPraisedCellAboutFictionAndComic::create();
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row outside the list still gets a cell, but without a model, identifiers or tap block being
  // set.
  if (row >= praisedDataArray().size()) return cell;
  const auto& model = praisedDataArray()[row];
  cell->setComicDataModel(*model);
  // Cells are reused, so the row number in the identifiers is written anew on each call. Row 3
  // gives "praise.row.3", "praise.avatar.3" and "praise.box.3".
  const std::string place = std::to_string(row);
  cell->setAccessibilityIdentifier("praise.row." + place);
  if (auto head = cell->headImageView()) head->setAccessibilityIdentifier("praise.avatar." + place);
  if (auto box = cell->contentAndPraisePersonView()) box->setAccessibilityIdentifier("praise.box." + place);
  // The row's comment is looked up when tapped, so a changed list opens the right one or none.
  cell->replyViewClickBlock = foundation::guard(weak_from_this(), [this, id = model->ID] { openPraisedComment(id); });
  return cell;
}
