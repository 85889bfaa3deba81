/*
 * Shows a paged list of author comments and keeps its rows, its pager position and its footer in
 * step. Loading the view sends the first request; each good reply is parsed into models, their
 * texts are laid out in advance, and only then do the rows change. _end holds the start of the
 * next page, and "0" also means that the coming page replaces the rows instead of joining them.
 * Failures go to a shared failure display whose retry starts again at the first page. Rows leave
 * through one removal method, whether the deletion came from this list or from an opened thread.
 */
#include "app/Comments/TMComments/TMCommentsAuthorController.h"

#include "app/Comments/TMComments/TMCommentListRows.h"
#include "app/Comments/TMComments/TMCommentReportAndDelete.h"
#include "app/Comments/TMComments/TMCommentsBaseControler.h"
#include "app/Comments/TMComments/TMCommentsDetailControler.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/Shared/ComicBook/TMBookChapterModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentAuthorCell.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"

using foundation::Value;

// The helper keeps a reference to this screen and a callback with a bare this. That holds because
// the screen owns the helper and the callback runs only from answers guarded by the screen.
TMCommentsAuthorController::TMCommentsAuthorController()
    : _reportAndDelete(TMCommentReportAndDelete::create(
          *this, [this](const std::string& commentid) { removeCommentWithID(commentid); })) {}

std::shared_ptr<TMCommentsAuthorController> TMCommentsAuthorController::create() {
  return std::shared_ptr<TMCommentsAuthorController>(new TMCommentsAuthorController());
}

void TMCommentsAuthorController::loadView() {
  ui::ViewController::loadView();
  if (_edgeTop != 0) {
    const ui::Rect frame = view()->frame();
    // With an inset of 44, a view 667 high becomes 559 high (667 - 64 - 44). An inset of 0 leaves
    // the frame as loaded, without the 64 taken off either.
    view()->setFrame({0, 0, frame.width(), frame.height() - 64 - _edgeTop});
  }
}

void TMCommentsAuthorController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(graphics::Color::whiteColor());
  setAutomaticallyAdjustsScrollViewInsets(false);
  _dataArray.clear();
  _end = "0";

  _tableView = ui::TableView::create(view()->frame());
  auto self = std::static_pointer_cast<TMCommentsAuthorController>(sharedController());
  _tableView->setDataSource(self);
  _tableView->setDelegate(self);
  _tableView->setEstimatedRowHeight(kEstimatedRowHeight);
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  // The cell class must be registered before the table asks for rows, as cellForRowAtIndexPath
  // dequeues by this identifier and casts the result without a check.
  _tableView->registerCell(kCellIdentifier,
                           [](const std::string& identifier) { return TMCommentAuthorCell::initWithStyle(identifier); });
  // Applies a value that was set before the table existed.
  _tableView->setScrollsToTop(_scrollViewToTop);
  view()->addSubview(_tableView);

  UIViewControllerKP_helper::showHUD(*this);
  downloadTMCommentList230WithBid(_bookid, "0", "", UserManager::userid(), "");

  auto footer = ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] {
    // _end is read when the footer fires, not when it is created, so each pull asks for the page
    // after the last one taken in. The guard keeps the footer from holding the controller alive.
    downloadTMCommentList230WithBid(_bookid, _end, "", UserManager::userid(), "");
  }));
  // Hidden until there are rows; numberOfRowsInSection shows it from then on.
  footer->setFooterHidden(true);
  _tableView->setRefreshFooter(footer);
}

void TMCommentsAuthorController::setScrollViewToTop(bool scrollViewToTop) {
  _scrollViewToTop = scrollViewToTop;
  if (_tableView) _tableView->setScrollsToTop(scrollViewToTop);
}

// --- Pages ---

void TMCommentsAuthorController::downloadTMCommentList230WithBid(const std::string& bid, const std::string& start,
                                                                 const std::string& /*type*/,
                                                                 const std::string& userid,
                                                                 const std::string& /*chapterid*/) {
  Value parameters{{"ui", "0"}, {"ui_id", "0"}, {"userid", userid}};
  // An empty book id or start is left out of the request instead of being sent as an empty value.
  // The first page does send its start, "0".
  if (!bid.empty()) parameters["bid"] = bid;
  if (!start.empty()) parameters["start"] = start;
  const std::string url = MHXfrSettings::shared().comicBase() + "app/?c=Comment&a=get_author_comment";
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(
      url, parameters,
      foundation::guard(weak_from_this(),
                        [this](const std::shared_ptr<net::Task>&, const std::string& bytes) {
                          // Both outcomes take the HUD down before anything else, so no early
                          // return can leave it up.
                          UIViewControllerKP_helper::hideHUD(*this);
                          // Bytes that are not JSON read as a reply without a code.
                          const Value reply = foundation::parseJSON(bytes).value_or(Value::object());
                          // The reply must carry an object with a list inside; otherwise it counts
                          // as a failed page and the server's own message is shown.
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            pageFailed(MHXfrReply::message(reply));
                            return;
                          }
                          // A good page clears what an earlier failure left on the screen and in
                          // the footer before the new rows come in.
                          ReplyStates::showContent(*this);
                          if (_tableView && _tableView->refreshFooter()) {
                            RefreshFooterRetry::clearShownFailure(*_tableView->refreshFooter());
                          }
                          parsingTMCommentsListData(reply);
                        }),
      foundation::guard(weak_from_this(), [this](const std::shared_ptr<net::Task>&, const net::NetError&) {
        UIViewControllerKP_helper::hideHUD(*this);
        pageFailed(kNetworkFailureText);
      }));
}

void TMCommentsAuthorController::pageFailed(const std::string& serverMessage) {
  if (!_tableView) return;
  // The empty-list picture goes first so that it does not stay up together with the failure
  // display.
  if (auto empty = emptyImageView()) empty->removeFromSuperview();
  // _end moves only after a page has been taken in, so 0 here means that the page that failed was
  // a first page.
  const bool firstPage = foundation::intValue(Value(_end)) == 0;
  ReplyStates::showListFailure(*this, *_tableView, !_dataArray.empty(), firstPage, serverMessage,
                               foundation::guard(weak_from_this(), [this] {
                                 askAgain();
                                 // The pager's other parts that failed ask again with this one.
                                 if (auto pager = dynamic_cast<TMCommentsBaseControler*>(parentViewController().get())) {
                                   pager->askAgainWhatFailed();
                                 }
                               }));
}

void TMCommentsAuthorController::askAgain() {
  ReplyStates::showContent(*this);
  // Must be reset before the answer arrives: with the old value the first page would be appended
  // to the rows already there, not replace them.
  _end = "0";
  UIViewControllerKP_helper::showHUD(*this);
  downloadTMCommentList230WithBid(_bookid, "0", "", UserManager::userid(), "");
}

void TMCommentsAuthorController::parsingTMCommentsListData(const Value& reply) {
  const Value& data = foundation::dictValue(reply, "data");
  const std::string nextStart = foundation::stringValue(data, "end");
  std::vector<std::shared_ptr<TMCommentModel>> page;
  for (const Value& item : foundation::arrayValue(data, "data")) page.push_back(TMCommentModel::initWithDic(item));

  // The rows wait for the layout of the comment and reply texts. The callback may run after this
  // method has returned, so it holds its own copies of the page and the next start.
  SelectFaceString::asynAdvanceFacingCacheObject(
      TMCommentListRows::faceLayoutJobs(page), foundation::guard(weak_from_this(), [this, page, nextStart] {
        auto footer = _tableView ? _tableView->refreshFooter() : nullptr;
        if (footer) footer->endRefreshing();
        if (auto empty = emptyImageView()) empty->removeFromSuperview();
        // _end still holds the start this page was asked with. For example, at "0" the page
        // replaces the rows and a reply end of "20" is then stored; the next page finds 20 and is
        // appended. Moving _end before this test would make a first page append.
        const int start = foundation::intValue(Value(_end));
        if (start != 0) {
          if (start > 0) {
            _dataArray.insert(_dataArray.end(), page.begin(), page.end());
            _tableView->reloadData();
          }
        } else {
          _dataArray = page;
          _tableView->reloadData();
          // An empty first page has no row 0 to scroll to, so the table is asked for its count
          // first and the empty picture is shown instead.
          if (_tableView->numberOfRowsInSection(0) > 0) {
            _tableView->scrollToRowAtIndexPath(ui::IndexPath::forRow(0, 0), ui::TableViewScrollPosition::none, true);
          } else {
            showEmptyImageView();
          }
        }
        // On the last page _end keeps its value and the footer is told that there is no more. This
        // comes after endRefreshing above, so the finished state is the one that remains.
        if (!MHXfrReply::isLastPage(nextStart)) {
          _end = nextStart;
        } else if (footer) {
          footer->endRefreshingWithNoMoreData();
        }
      }));
}

void TMCommentsAuthorController::showEmptyImageView() {
  // At most one picture is up at a time. The reference is weak, so it does not keep a removed
  // picture alive.
  if (emptyImageView()) return;
  auto empty = KPShowEmptyImgageView::showEmptyImageViewToView(view());
  _emptyImageView = empty;
  auto tabBar = tabBarController();
  // A missing tab bar counts as a hidden one. With the table's centre at 300, the picture is
  // centred at 267 without a visible bar and at 242 with one.
  const bool tabBarHidden = !tabBar || !tabBar->tabBar() || tabBar->tabBar()->isHidden();
  empty->setCenter({view()->bounds().width() / 2, _tableView->center().y - (tabBarHidden ? 33 : 58)});
}

// --- Rows ---

long TMCommentsAuthorController::numberOfRowsInSection(ui::TableView& tableView, long /*section*/) {
  // Counting also sets the footer's visibility, so each time the table asks for its rows, an empty
  // list loses its footer and a filled one gets it back.
  if (auto footer = tableView.refreshFooter()) footer->setFooterHidden(_dataArray.empty());
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::TableViewCell> TMCommentsAuthorController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                    const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<TMCommentAuthorCell>(tableView.dequeueReusableCell(kCellIdentifier, indexPath));
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _dataArray.size()) return cell;
  // Set for every row and not just the first, because a reused cell keeps the state of the row it
  // showed before.
  if (auto line = cell->lineView()) line->setHidden(row == 0);
  cell->setDataModel(_dataArray[row]);
  // The controller owns the table, which holds the cells and their blocks. A strong reference in a
  // block would close that circle and keep the screen alive.
  std::weak_ptr<TMCommentsAuthorController> weakSelf =
      std::static_pointer_cast<TMCommentsAuthorController>(sharedController());
  cell->setReportBlock([weakSelf](const std::string& commentid) {
    if (auto self = weakSelf.lock()) self->reportComment(commentid);
  });
  cell->setDeleteBlock([weakSelf](const std::string& commentid) {
    if (auto self = weakSelf.lock()) self->deleteComment(commentid);
  });
  return cell;
}

double TMCommentsAuthorController::heightForRowAtIndexPath(ui::TableView& /*tableView*/,
                                                           const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _dataArray.size()) return 0;
  const auto& model = _dataArray[row];
  // Uses the same texts and widths that were sent for advance layout, with 0 as the width when no
  // reply is quoted; change both places together.
  return TMCommentAuthorCell::heightForCellMainStr(model->mainCommentStr(), model->maxWidth(),
                                                   model->replyCommentStr(), model->replyMaxWidth().value_or(0));
}

void TMCommentsAuthorController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _dataArray.size()) return;
  const auto model = _dataArray[row];
  auto thread = TMCommentsDetailControler::create();
  thread->setBookid(_bookid);
  thread->setBookTitle(_bookTitle);
  thread->setChapterid(model->chapterid);
  thread->setUser_type(model->user_type);
  thread->setChapterThumb(_bookThumb);
  // A chapter id that reads as 0 names no chapter, so the thread is given the first chapter's
  // model to go with it.
  if (foundation::intValue(Value(model->chapterid)) == 0) thread->setFirstChapterModel(_firstChapterModel);
  // A mes_id below 1 opens the comment's own thread. With mes_id "37" and reply "12", the thread
  // of comment "12" opens instead.
  thread->setCommentid(foundation::intValue(Value(model->mes_id)) < 1 ? model->ID : model->reply);
  // A deletion inside the thread removes the row here as well. The guard makes the call do nothing
  // once this list is gone.
  thread->setReloadTableBlock(foundation::guard(weak_from_this(), [this](const std::string& commentid) {
    removeCommentWithID(commentid);
  }));
  if (auto navigation = navigationController()) navigation->pushViewController(thread, true);
}

void TMCommentsAuthorController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // The list never bounces down at its top.
  if (scrollView.contentOffset().y < 0) scrollView.setContentOffset({scrollView.contentOffset().x, 0});
}

// The deletion helper and an opened thread both end here. A second call for the same id finds no
// row and changes nothing.
void TMCommentsAuthorController::removeCommentWithID(const std::string& commentid) {
  TMCommentListRows::removeComment(_dataArray, _tableView.get(), commentid);
}

// --- Report and delete ---

void TMCommentsAuthorController::reportComment(const std::string& commentid) {
  // Only opens the alert; the request goes out once a reason is picked.
  _reportAndDelete->reportComment(commentid);
}

void TMCommentsAuthorController::deleteComment(const std::string& commentid) {
  _reportAndDelete->deleteComment(commentid);
}
