/*
 * Shows one comment of a comic with its replies and lets the reader answer, delete or report them
 * and open the chapter. Loading runs in two steps: the main comment comes first, and its arrival
 * builds the list's header and asks for the first page of replies. Later pages follow through the
 * cursor _end and are measured before they join _dataArray, which the table's row methods read.
 * _replyID carries the target of an answer from the tap to the submit, while alerts carry a
 * comment id in their userInfo from the question to the request.
 */
#include "app/Comments/TMComments/TMCommentsDetailControler.h"

#include <algorithm>

#include "app/Comments/KPComments/CommentDeleteReport.h"
#include "app/Comments/TMComments/TMCommentListSlide.h"
#include "app/Comments/TMComments/TMCommentsDetailHeader.h"
#include "app/Comments/TMComments/TMCommentsDetailModel.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/ComicBook/TMBookChapterModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/CFRTTextView.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonTextView.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"

using foundation::Value;

namespace {

constexpr long kThreadLineTag = 1000;
constexpr double kThreadButtonWidth = 244;
constexpr double kThreadButtonHeight = 36;

}  // namespace

// The constructor is protected, so std::make_shared could not reach it; the object is made with
// new inside a member instead.
std::shared_ptr<TMCommentsDetailControler> TMCommentsDetailControler::create() {
  return std::shared_ptr<TMCommentsDetailControler>(new TMCommentsDetailControler());
}

// Lays the screen out from the bottom up, since each piece is placed from the one before. In a
// view 600 high the button's top is 600 - 10 - 36 = 554, the line sits at 554 - 10 - 1 = 543, and
// the table runs from 54 to 543, so it is 489 high. The opener must have set the comment id by
// now, because the request at the end reads it.
void TMCommentsDetailControler::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  view()->setBackgroundColor(graphics::Color::whiteColor());
  setATitleView("评论详情");
  // "0" is the cursor of the first page: the reply methods take a cursor whose number is 0 to mean
  // that nothing has been laid out yet.
  _replyID = "0";
  _end = "0";
  // Filled in before the first request, so the bar and the "来自" text have a title even when the
  // comment brings no chapter_info.
  if (_chapterTitle.empty()) _chapterTitle = "章节不限";

  const ui::Rect bounds = view()->bounds();
  auto button = ui::Button::create();
  button->setImage(graphics::Image::named("iconTM_comments_writeComment"));
  button->setImageEdgeInsets({0, -6, 0, 0});
  button->setTitle(std::string("回复评论"));
  button->setTitleColor(graphics::Color::black());
  button->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  button->layer()->setCornerRadius(2.5);
  button->setClipsToBounds(true);
  button->setFrame({(bounds.width() - kThreadButtonWidth) / 2, bounds.height() - 10 - kThreadButtonHeight,
                    kThreadButtonWidth, kThreadButtonHeight});
  // The lambda holds a bare this, so a weak reference goes along with it. A strong one would make
  // a ring: the controller holds its view, the view the button, and the button the controller.
  button->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { commentBtnClick(); });
  // The view may still change its height under the navigation bar.
  button->setAutoresizingMask(ui::AutoresizingMask::flexibleTopMargin | ui::AutoresizingMask::flexibleLeftMargin |
                              ui::AutoresizingMask::flexibleRightMargin);
  view()->addSubview(button);

  auto line = ui::View::create(ui::Rect{0, button->frame().y() - 10 - 1, bounds.width(), 1});
  line->setBackgroundColor(UIColorUtilitys::changeColorToRGB("dddddd"));
  line->setTag(kThreadLineTag);
  line->setAutoresizingMask(ui::AutoresizingMask::flexibleTopMargin | ui::AutoresizingMask::flexibleWidth);
  view()->addSubview(line);

  auto bar = TMCommentsHeaderView::initWithFrame({0, 0, bounds.width(), kChapterBarHeight});
  // Must agree with the frame, which starts in full view at y 0: the scroll methods read this flag
  // to decide whether the bar has to move.
  bar->setIsShow(true);
  auto self = std::static_pointer_cast<TMCommentsDetailControler>(sharedController());
  bar->setDelegate(std::weak_ptr<TMCommentsHeaderViewDelegate>(self));
  bar->numLabelHidden(true);
  if (auto chapterButton = bar->chapterBtn()) chapterButton->setHidden(true);
  view()->addSubview(bar);
  // The member is a weak pointer and the view keeps the bar alive, so headerView() can return null
  // and its callers test for that. The table is kept the same way.
  _headerBar = bar;

  auto table = ui::TableView::create(
      {0, kChapterBarHeight, bounds.width(), line->frame().y() - kChapterBarHeight});
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  table->setAutoresizingMask(ui::AutoresizingMask::flexibleHeight | ui::AutoresizingMask::flexibleWidth);
  table->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f3f3f3"));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  auto footer = ui::RefreshFooter::create(
      foundation::guard(weak_from_this(), [this] { pullNextReplyPage(); }));
  // Hidden at first, as there are no replies yet for a next page to follow.
  footer->setFooterHidden(true);
  table->setRefreshFooter(footer);
  view()->addSubview(table);
  _tableView = table;

  // The download hides the spinner on both its outcomes but does not show it, so whoever starts it
  // shows it first, here and in the retry.
  UIViewControllerKP_helper::showHUD(*this);
  downloadTMCommentsWithCommentID(_commentid, UserManager::userid());
}

// Fetches the main comment; the replies are asked for later, from parsingTMCommentsListData. Both
// callbacks hold the controller strongly, so it outlives the request even if the reader has left
// the screen.
void TMCommentsDetailControler::downloadTMCommentsWithCommentID(const std::string& commentid,
                                                                const std::string& userid) {
  const std::string url = MHXfrSettings::shared().comicBase() + "app/?c=Comment&a=get_comment230";
  const Value parameters{{"ui", "0"}, {"ui_id", "0"}, {"userid", userid}, {"commentid", commentid}};
  auto self = std::static_pointer_cast<TMCommentsDetailControler>(sharedController());
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(
      url, parameters,
      [self](const std::shared_ptr<net::Task>&, const std::string& data) {
        UIViewControllerKP_helper::hideHUD(*self);
        if (auto table = self->tableView(); table && table->refreshFooter()) table->refreshFooter()->endRefreshing();
        const Value reply = MHXfrReply::object(data);
        // A well-formed answer with an empty list counts as a failure too. The parser would return
        // at once on it, leaving a screen with neither header nor replies and no retry.
        if (MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList) &&
            !foundation::arrayValue(foundation::dictValue(reply, "data"), "data").empty()) {
          ReplyStates::showContent(*self);
          self->parsingTMCommentsListData(reply);
        } else {
          self->showloadFailueCommentImageView(MHXfrReply::message(reply));
        }
      },
      [self](const std::shared_ptr<net::Task>&, const net::NetError&) {
        UIViewControllerKP_helper::hideHUD(*self);
        self->showloadFailueCommentImageView("网络请求失败");
      });
}

// Reads just the first entry of the list. The name and the arrived flag are set before the replies
// are asked for, because each reply gets the name written into it and repliesFailed picks the
// place of its message by the flag.
void TMCommentsDetailControler::parsingTMCommentsListData(const Value& reply) {
  const Value& data = foundation::dictValue(reply, "data");
  const Value& list = foundation::arrayValue(data, "data");
  if (list.empty() || !list[0].is_object()) return;
  auto model = TMCommentModel::initWithDic(list[0]);
  // The cdn prefix stands beside the list and not inside the entry, so it is copied over by hand;
  // the chapter picture's address is built from it.
  model->cdn = foundation::stringValue(data, "cdn");
  _mainCommentUserName = model->username;
  _placeholderMainComment = _mainCommentUserName + ": " + model->content;
  _mainCommentArrived = true;
  // A comment tied to no chapter comes with an id that is not above 0; the chapter id set by the
  // opener then stays.
  if (TMCommentRowViews::integerValue(model->chapterid) > 0) _chapterid = model->chapterid;
  createTableViewHeaderViewWithModel(model);
  // The cursor is still "0" here, so this asks for the first page.
  downloadCommentDetailDataWithEnd(_end);
}

// Builds the table's header from the main comment. The chapter fields are updated first, since
// both the bar and the "来自" text are made from them, and the model is handed to the header once it
// is complete.
void TMCommentsDetailControler::createTableViewHeaderViewWithModel(const std::shared_ptr<TMCommentModel>& model) {
  auto table = tableView();
  if (!table) return;
  auto header = TMCommentsDetailHeader::initWithFrame({}, TMCommentsDetailHeader::kStyleComic);
  // The height is measured from the text before the header goes into the table, so the header
  // already has its final frame when it is set.
  const double height = TMCommentsListBaseCell::heightForCellMainStr(model->mainCommentStr(), model->maxWidth());
  header->setFrame({0, 0, view()->bounds().width(), height});
  table->setTableHeaderView(header);
  _header = header;
  // Without chapter_info the picture and title given by the opener, or the default title, stay in
  // use.
  if (model->chapter_info.is_object() && !model->chapter_info.empty()) {
    _chapterThumb = model->cdn + foundation::stringValue(model->chapter_info, "thumb");
    _chapterTitle = foundation::stringValue(model->chapter_info, "name");
  }
  reloadHeaderView();
  model->from = "来自" + _chapterTitle;
  header->setDataModel(model);
  header->setDeleteBlock(foundation::guard(weak_from_this(), [this](const std::string& id) { deleteComment(id); }));
  header->setReportBlock(foundation::guard(weak_from_this(), [this](const std::string& id) { reportComment(id); }));
  // The id is dropped, because type 1 takes its target from _commentid.
  header->setCommentBlock(foundation::guard(weak_from_this(), [this](const std::string&) { openTextViewWithType(1); }));
  // Nothing is stored here: the new state and count go straight to the opener, if it set a block.
  header->setPraiseBlock(foundation::guard(weak_from_this(), [this](const std::string& praised, const std::string& count) {
    if (_is_praiseBlock) _is_praiseBlock(praised, count);
  }));
}

// The bar keeps no link to the chapter fields, so this has to run again after they change.
void TMCommentsDetailControler::reloadHeaderView() {
  auto bar = headerView();
  if (!bar) return;
  if (auto thumb = bar->thumbImageView()) {
    net::ImageViewLoader::setImageWithURL(thumb, _chapterThumb, graphics::Image::named("icon_cover_home01"));
  }
  if (auto title = bar->titleLabel()) title->setText(_chapterTitle);
  bar->setNeedsLayout();
}

// Opens the comment's chapter or, when its id is below 1, the first chapter. Id and title switch
// together so that they name the same chapter: with _chapterid "0" and a first chapter whose cid
// is "12", chapter "12" opens under its own title. With no first chapter set, the tap does
// nothing.
void TMCommentsDetailControler::didThumbImageViewClick(ui::View&) {
  const bool noChapter = TMCommentRowViews::integerValue(_chapterid) < 1;
  if (noChapter && !_firstChapterModel) return;
  const std::string chapterID = noChapter ? _firstChapterModel->cid : _chapterid;
  const std::string title = noChapter ? _firstChapterModel->chapterTitle() : _chapterTitle;
  if (chapterID.empty() || title.empty()) return;
  AppScreens::shared().openVerticalChapter(sharedController(), {_bookid, _bookTitle, chapterID, title});
}

void TMCommentsDetailControler::pullNextReplyPage() {
  if (!_lastPageCame) {
    downloadCommentDetailDataWithEnd(_end);
    return;
  }
  // Asking from the kept cursor again would append the last page once more.
  if (auto table = tableView(); table && table->refreshFooter()) {
    // The second argument tells whether there are replies on show.
    RefreshFooterEnd::showEnd(*table->refreshFooter(), !_dataArray.empty());
  }
  UIViewControllerKP_helper::showMessage(*this, "没有更多了");
}

// Asks for the page after the given cursor, "0" being the first. A page accepted by ask() has to
// be closed with came() on every way out: here on a refused answer or a network error, otherwise
// at the end of the layout in parsingTMCommentsDetailData. A way out without it would leave the
// page marked as under way, and a later pull or retry for it would be turned down.
void TMCommentsDetailControler::downloadCommentDetailDataWithEnd(const std::string& end) {
  // A page on its way (its replies are laid out before the cursor moves on)
  // is not asked for again, or its replies would show twice; a pull meanwhile
  // ends, the page's replies being on their way.
  if (!_pageOnItsWay.ask(end)) {
    if (auto table = tableView(); table && table->refreshFooter()) table->refreshFooter()->endRefreshing();
    return;
  }
  auto self = std::static_pointer_cast<TMCommentsDetailControler>(sharedController());
  // Shared by both callbacks, so that spinner and footer stop whatever the outcome.
  const auto stopFooter = [self] {
    UIViewControllerKP_helper::hideHUD(*self);
    if (auto table = self->tableView(); table && table->refreshFooter()) table->refreshFooter()->endRefreshing();
  };
  MHXfrNetworkAPI::getCommentReplyByUserid(
      Value(UserManager::userid()), Value(_commentid), Value(end), Value("1"), Value("0"), Value("0"), std::string(),
      [self, stopFooter](Value& reply) {
        stopFooter();
        if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
          // Closed before the failure is shown, so that the retry offered there can ask for the
          // same page.
          self->_pageOnItsWay.came();
          self->repliesFailed(MHXfrReply::message(reply));
          return;
        }
        ReplyStates::showContent(*self);
        if (auto table = self->tableView(); table && table->refreshFooter()) {
          ReplyStates::showListEndContent(*table);
          RefreshFooterRetry::clearShownFailure(*table->refreshFooter());
        }
        // came() is not called here: the page stays marked as under way until its replies are in
        // the list and the cursor has moved.
        self->parsingTMCommentsDetailData(reply);
      },
      [self, stopFooter](const net::NetError&) {
        self->_pageOnItsWay.came();
        stopFooter();
        self->repliesFailed("网络请求失败");
      },
      TMCommentRowViews::integerValue(end) == 0 && ReplyStates::waitsUnderSpinner(!_dataArray.empty()));
}

// A failure leaves _end as it was, so both retries ask for the very page that failed. With _end at
// "0", no replies and the main comment on show, the message goes below that comment; with _end at
// "20" it goes through showListFailure as a later page.
void TMCommentsDetailControler::repliesFailed(const std::string& serverMessage) {
  auto table = tableView();
  if (!table) return;
  const bool firstPage = TMCommentRowViews::integerValue(_end) == 0;
  // Under the main comment that came the replies say so in their place.
  if (firstPage && _dataArray.empty() && _mainCommentArrived) {
    ReplyStates::showListEndFailure(*table, serverMessage, foundation::guard(weak_from_this(), [this] {
                                      downloadCommentDetailDataWithEnd(_end);
                                    }));
    return;
  }
  ReplyStates::showListFailure(*this, *table, !_dataArray.empty(), firstPage, serverMessage,
                               foundation::guard(weak_from_this(), [this] {
                                 // The whole-list retry puts up the spinner itself, unlike the one
                                 // above, which leaves that to the request.
                                 UIViewControllerKP_helper::showHUD(*this);
                                 downloadCommentDetailDataWithEnd(_end);
                               }));
}

// Works in two stages. The models are built at once into a separate page; _dataArray, the cursor
// and the footer change together in the callback, after the texts have been prepared. Until then
// the table goes on showing the old list.
void TMCommentsDetailControler::parsingTMCommentsDetailData(const Value& reply) {
  const Value& data = foundation::dictValue(reply, "data");
  const Value* cursor = foundation::find(data, "end");
  // A missing or null cursor becomes an empty string, and isLastPage decides below what that
  // means.
  const std::string newEnd = cursor && !cursor->is_null() ? foundation::stringValue(*cursor) : std::string();
  std::vector<std::shared_ptr<TMCommentsDetailModel>> page;
  Value entries = Value::array();
  for (const Value& item : foundation::arrayValue(data, "data")) {
    // An entry that is not an object is skipped, and the rest of the page still counts.
    if (!item.is_object()) continue;
    // The reply is const, so the name goes into a copy, before the model is built from it.
    Value filled = item;
    filled["mainCommentUserName"] = _mainCommentUserName;
    auto model = TMCommentsDetailModel::initWithDic(filled);
    // The same text and width that heightForRowAtIndexPath later measures the row with.
    entries.push_back(Value{{"commentStr", model->mainCommentStr()}, {"width", std::to_string(model->maxWidth())}});
    page.push_back(std::move(model));
  }
  SelectFaceString::asynAdvanceFacingCacheObject(
      entries, foundation::guard(weak_from_this(), [this, page = std::move(page), newEnd] {
        auto table = tableView();
        // Read when the layout is done, not when the page was asked for. At 0 the page replaces
        // the list, above 0 it is appended, and below 0 the list stays as it is. For example, a
        // first page with end "20" fills the list and moves _end to "20"; a second page with end
        // "0" is appended, _end stays "20" and _lastPageCame turns true.
        const long current = TMCommentRowViews::integerValue(_end);
        if (current == 0) {
          _dataArray = page;
          if (table) {
            table->reloadData();
            // An empty first page has no row 0 to scroll to.
            if (!_dataArray.empty()) {
              table->scrollToRowAtIndexPath(ui::IndexPath::forRow(0, 0), ui::TableViewScrollPosition::top, true);
            }
          }
        } else if (current > 0) {
          _dataArray.insert(_dataArray.end(), page.begin(), page.end());
          if (table) table->reloadData();
        }
        // Given free only after the rows are in. This block goes on to move the cursor without a
        // break, so the next pull asks from the new one.
        _pageOnItsWay.came();
        // A page ending at 0 keeps the cursor and ends the thread.
        _lastPageCame = MHXfrReply::isLastPage(newEnd);
        if (!_lastPageCame) {
          _end = newEnd;
        } else {
          UIViewControllerKP_helper::showMessage(*this, "没有更多了");
        }
        // The footer shows under any reply and says whether more follow.
        if (auto footer = table ? table->refreshFooter() : nullptr) {
          if (_lastPageCame) {
            RefreshFooterEnd::showEnd(*footer, !_dataArray.empty());
          } else {
            RefreshFooterEnd::reopen(*footer);
          }
        }
      }));
}

long TMCommentsDetailControler::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_dataArray.size());
}

// A reused cell still carries what its former row set, so delegate and line are set on each pass.
// The cast yields null both when there is no cell to reuse and when it is of another type; a new
// one is made in either case.
std::shared_ptr<ui::TableViewCell> TMCommentsDetailControler::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TMCommentsDetailCell>(tableView.dequeueReusableCell(kCellIdentifier));
  if (!cell) cell = TMCommentsDetailCell::initWithStyle(kCellIdentifier);
  cell->setDelegate(std::static_pointer_cast<TMCommentsDetailControler>(sharedController()));
  // Set both ways, not just hidden for row 0, since the first row's cell may come back further
  // down, where the line must show.
  cell->lineView()->setHidden(indexPath.row == 0);
  if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < _dataArray.size()) {
    cell->setItemData(_dataArray[static_cast<std::size_t>(indexPath.row)]);
  }
  return cell;
}

double TMCommentsDetailControler::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // A row outside the list gets no height, just as cellForRowAtIndexPath leaves its cell without
  // data.
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= _dataArray.size()) return 0;
  const auto& model = _dataArray[static_cast<std::size_t>(indexPath.row)];
  return TMCommentsDetailCell::heightForCellMainStr(model->mainCommentStr(), model->maxWidth());
}

double TMCommentsDetailControler::estimatedHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  // A flat guess for rows not measured yet; the real height comes from heightForRowAtIndexPath.
  return 24;
}

// --- Sliding chapter bar ---

void TMCommentsDetailControler::slideChapterBar(bool in, bool animated) {
  auto bar = headerView();
  auto table = tableView();
  if (!bar || !table) return;
  // Set before the slide and not at its end, so that scroll events arriving during the animation
  // already see the new state.
  bar->setIsShow(in);
  const double barHeight = bar->frame().height();
  // Taken before anything moves, because the new height is worked out from the old one. Each call
  // adds or takes off the bar's height, so a call must really change the state: a second one in
  // the same direction would shift the table's bottom edge.
  const ui::Rect tableFrame = table->frame();
  auto place = [bar, table, in, barHeight, tableFrame] {
    ui::Rect barFrame = bar->frame();
    // With a bar 54 high, in gives 54 - 54 = 0 and out gives 0 - 54 = -54, just above the view.
    // The table goes from y 54 and height 489 to y 0 and height 543, so its bottom edge stays at
    // 543.
    barFrame.origin.y = (in ? kChapterBarHeight : 0) - barHeight;
    bar->setFrame(barFrame);
    if (in) {
      table->setFrame({0, barFrame.maxY(), tableFrame.width(), tableFrame.height() - barHeight});
    } else {
      table->setFrame({0, 0, tableFrame.width(), tableFrame.height() + barHeight});
    }
  };
  if (animated) {
    ui::View::animate(0.3, place);
  } else {
    place();
  }
}

// Notes where the drag starts. Offset and flag live in TMCommentListSlide and not in this
// controller; scrolling by a view other than the reply list must not touch them, hence the address
// check.
void TMCommentsDetailControler::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
  if (&scrollView != tableView().get()) return;
  TMCommentListSlide::commentListDragEnded() = false;
  TMCommentListSlide::commentListLastOffsetY() = static_cast<float>(scrollView.contentOffset().y);
}

void TMCommentsDetailControler::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool /*willDecelerate*/) {
  if (&scrollView != tableView().get()) return;
  TMCommentListSlide::commentListDragEnded() = true;
}

void TMCommentsDetailControler::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  if (&scrollView != tableView().get()) return;
  // The list has come to rest, so its present offset replaces the one noted when the drag began.
  TMCommentListSlide::commentListLastOffsetY() = static_cast<float>(scrollView.contentOffset().y);
}

// Leaves the decision to moveForScroll, which gets the bar's state and height, and just carries it
// out.
void TMCommentsDetailControler::scrollViewDidScroll(ui::ScrollView& scrollView) {
  auto bar = headerView();
  if (&scrollView != tableView().get() || !bar) return;
  switch (TMCommentListSlide::moveForScroll(scrollView, bar->isShow(), bar->frame().height())) {
    case TMCommentListSlide::Move::hide:
      slideChapterBar(false, true);
      break;
    case TMCommentListSlide::Move::show:
      slideChapterBar(true, true);
      break;
    case TMCommentListSlide::Move::stay:
      break;
  }
}

void TMCommentsDetailControler::scrollViewDidScrollToTop(ui::ScrollView& scrollView) {
  auto bar = headerView();
  if (&scrollView != tableView().get() || !bar) return;
  TMCommentListSlide::commentListLastOffsetY() = static_cast<float>(scrollView.contentOffset().y);
  // A bar already in view must not be slid in again, or the table would lose the bar's height a
  // second time.
  if (scrollView.contentOffset().y != 0 || bar->isShow()) return;
  foundation::debugLog("向下滚动");
  slideChapterBar(true, false);
}

void TMCommentsDetailControler::commentBtnClick() { openTextViewWithType(1); }

void TMCommentsDetailControler::PleaseGotoLogin() {
  if (auto navigation = navigationController()) {
    navigation->pushViewController(AppScreens::shared().login(), true);
  }
}

// Opens the reply sheet, or sends a reader who is not logged in to the login screen; the sheet
// does not open by itself afterwards. For type 0 the caller must have put the target into _replyID
// before the call, while type 1 sets it here.
void TMCommentsDetailControler::openTextViewWithType(unsigned long type) {
  if (TMCommentRowViews::integerValue(UserManager::userid()) == 0) {
    PleaseGotoLogin();
    return;
  }
  // A sheet that is still alive is used again with its text; a new one is built only when the weak
  // pointer has run out.
  auto sheet = emoKeyBoard();
  if (!sheet) {
    // The sheet goes into the window and is as high as the screen, so it lies over the navigation
    // bar too. A view that is in no window has nowhere to put it.
    auto window = view()->window();
    if (!window) return;
    sheet = TMEmoticonTextView::initWithFrame({0, 0, view()->bounds().width(), ui::Screen::mainScreen().bounds().height()});
    window->addSubview(sheet);
    sheet->textView()->setDelegate(std::static_pointer_cast<TMCommentsDetailControler>(sharedController()));
    sheet->textView()->setPlaceholder("说点什么吧");
    sheet->titleLabel()->setText("回复评论");
    sheet->emoticonBtnHidden(true);
    sheet->hiddenShareButton();
    sheet->submitButton()->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { submitButtonClick(); });
    _emoKeyBoard = sheet;
  }
  sheet->textView()->becomeFirstResponder();
  if (type == 1) {
    _replyID = _commentid;
    sheet->whatToCommentLabel()->setText(_placeholderMainComment);
    return;
  }
  // The search only serves the label that quotes the reply; the target of the answer is _replyID
  // itself.
  for (const auto& model : _dataArray) {
    if (model->ID == _replyID) {
      sheet->whatToCommentLabel()->setText(model->username + "：" + model->content);
      break;
    }
  }
}

// Cuts the text back to the limit after the change. With 143 units the last 3, from index 140 on,
// are erased, and the caret is put behind the 140 that remain, since the text was replaced under
// it. The limit counts the attributed text, whereas the submit sends what emoticonsText() returns.
void TMCommentsDetailControler::textViewDidChange(ui::TextView& textView) {
  graphics::AttributedString text = textView.attributedText();
  if (text.length() <= kMaxReplyLength) return;
  UIViewControllerKP_helper::showCenterWindowMessage(*this, "最多输入140个字哦~", 1);
  text.erase({kMaxReplyLength, text.length() - kMaxReplyLength});
  textView.setAttributedText(text);
  textView.setSelectedRange({kMaxReplyLength, 0});
  textView.scrollRangeToVisible({kMaxReplyLength, 0});
}

// Both checks return with the sheet still open, so the reader's text stays there to be corrected
// or sent again.
void TMCommentsDetailControler::submitButtonClick() {
  auto sheet = emoKeyBoard();
  if (!sheet) return;
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showCenterWindowMessage(*this, "网络连接失败，请检查网络设置", 1);
    return;
  }
  const std::string text = sheet->textView()->emoticonsText();
  // True for an empty text and for one of spaces, tabs and line breaks alone, such as " \n". A
  // text that passes is sent with its outer spaces.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    UIViewControllerKP_helper::showCenterWindowMessage(*this, "评论内容不能为空", 2);
    return;
  }
  postCommentWithContent(text, _replyID);
  sheet->dismiss();
  _emoKeyBoard.reset();
}

// Sends the reply and, once the server accepts it, puts it at the top of the list without loading
// the page again. The cursor does not move, so paging goes on from where it was.
void TMCommentsDetailControler::postCommentWithContent(const std::string& content, const std::string& replyID) {
  UIViewControllerKP_helper::showHUD(*this);
  auto self = std::static_pointer_cast<TMCommentsDetailControler>(sharedController());
  // Read once, so that the request and the row added later name the same user even if the account
  // changes in between.
  const std::string userid = UserManager::userid();
  MHXfrNetworkAPI::writeReplyByUserid(
      Value(userid), Value(replyID), Value(content), Value("0"), Value(_commentid), Value("0"), Value("0"), Value("0"),
      std::string(),
      [self, content, userid](Value& reply) {
        UIViewControllerKP_helper::hideHUD(*self);
        if (!MHXfrReply::isCodeZero(reply)) {
          UIViewControllerKP_helper::showCenterWindowMessage(*self, foundation::stringValue(reply, "msg"), 1);
          return;
        }
        UIViewControllerKP_helper::showMessage(*self, "评论成功", 1);
        // An answer without a data object still gives a row: the fields written below go into an
        // empty one.
        Value item = foundation::dictValue(reply, "data").is_object() ? foundation::dictValue(reply, "data") : Value::object();
        item["content"] = content;
        if (self->_mainCommentArrived) item["mainCommentUserName"] = self->_mainCommentUserName;
        item["userid"] = userid;
        // The text goes in as typed, not percent-encoded.
        auto model = TMCommentsDetailModel::initWithDic(Value::object());
        model->setValuesForKeysWithDictionary(item);
        // The time may come under another key; it is used only when creat_at is empty.
        if (model->creat_at.empty()) model->creat_at = foundation::stringValue(item, "time");
        self->_dataArray.insert(self->_dataArray.begin(), model);
        if (auto table = self->tableView()) table->reloadData();
        if (auto sheet = self->emoKeyBoard()) {
          sheet->dismiss();
          self->_emoKeyBoard.reset();
        }
      },
      [self](const net::NetError&) { UIViewControllerKP_helper::hideHUD(*self); }, false);
}

// Only asks the question; the request goes out from clickedButtonAtIndex. The id travels in the
// alert's userInfo, because that callback gets nothing but the alert and the button's index.
void TMCommentsDetailControler::deleteComment(const std::string& commentid) {
  auto alert = CommentDeleteReport::deleteAlert(std::static_pointer_cast<TMCommentsDetailControler>(sharedController()));
  alert->userInfo() = Value{{"commentid", commentid}};
  alert->show();
}

void TMCommentsDetailControler::reportComment(const std::string& commentid) {
  auto alert = CommentDeleteReport::reportAlert(std::static_pointer_cast<TMCommentsDetailControler>(sharedController()));
  alert->userInfo() = Value{{"commentid", commentid}};
  alert->show();
}

// Serves both alerts and tells them apart by tag. Button 0 ends it without a request. In the
// report alert the reasons start at button 1 but count from 0, so button 3 sends type "2".
void TMCommentsDetailControler::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  if (index == 0) return;
  const std::string commentid = foundation::stringValue(alert.userInfo(), "commentid");
  if (alert.tag() == CommentDeleteReport::kDeleteAlertTag) {
    deleteCommentWithCommentID(commentid);
  } else {
    reportCommentWithCommentIDAndReportType(commentid, std::to_string(index - 1));
  }
}

// Deleting the main comment closes the screen, while deleting a reply takes out its row. The list
// changes only after the server has agreed.
void TMCommentsDetailControler::deleteCommentWithCommentID(const std::string& commentid) {
  UIViewControllerKP_helper::showHUD(*this);
  auto self = std::static_pointer_cast<TMCommentsDetailControler>(sharedController());
  MHXfrNetworkAPI::delCommentByUserid(
      Value(UserManager::userid()), Value(commentid), Value("0"), Value("0"), std::string(),
      [self, commentid](Value& reply) {
        UIViewControllerKP_helper::hideHUD(*self);
        if (!MHXfrReply::isCodeZero(reply)) return;
        UIViewControllerKP_helper::showMessage(*self, "删除成功");
        // The callback's own hold on the controller keeps it alive after the pop, so the block can
        // still be called.
        if (commentid == self->_commentid) {
          if (auto navigation = self->navigationController()) navigation->popViewController(true);
          if (self->_reloadTableBlock) self->_reloadTableBlock(commentid);
          return;
        }
        auto& list = self->_dataArray;
        const auto found = std::find_if(list.begin(), list.end(), [&](const auto& model) { return model->ID == commentid; });
        // The reply may no longer be in the list when the answer comes, for instance if a first
        // page has replaced it meanwhile.
        if (found == list.end()) return;
        list.erase(found);
        if (auto table = self->tableView()) table->reloadData();
      },
      [self](const net::NetError&) { UIViewControllerKP_helper::hideHUD(*self); }, false);
}

// Leaves the list as it is: a reported comment stays on show.
void TMCommentsDetailControler::reportCommentWithCommentIDAndReportType(const std::string& commentid,
                                                                         const std::string& type) {
  UIViewControllerKP_helper::showHUD(*this);
  auto self = std::static_pointer_cast<TMCommentsDetailControler>(sharedController());
  MHXfrNetworkAPI::reportCommentByUserid(
      Value(UserManager::userid()), Value(type), Value(commentid), Value("0"), Value("0"), std::string(),
      [self](Value& reply) {
        UIViewControllerKP_helper::hideHUD(*self);
        if (MHXfrReply::isCodeZero(reply)) UIViewControllerKP_helper::showMessage(*self, "举报成功，我们会尽快核实");
      },
      [self](const net::NetError&) { UIViewControllerKP_helper::hideHUD(*self); }, false);
}

void TMCommentsDetailControler::didSelectAtSelectType(unsigned long selectType, const std::string& commentID) {
  if (selectType == TMCommentsDetailCell::kSelectDelete) {
    deleteComment(commentID);
  } else if (selectType == TMCommentsDetailCell::kSelectReport) {
    reportComment(commentID);
  } else {
    // Must come before the sheet is opened, which looks up the quoted reply by this id. A select
    // type other than delete or report ends up here as an answer.
    _replyID = commentID;
    openTextViewWithType(0);
  }
}

// The retry starts again from the main comment, and through it the replies are asked for as on the
// first load.
void TMCommentsDetailControler::showloadFailueCommentImageView(const std::string& serverMessage) {
  ReplyStates::showFailure(*this, serverMessage, foundation::guard(weak_from_this(), [this] {
                             UIViewControllerKP_helper::showHUD(*this);
                             downloadTMCommentsWithCommentID(_commentid, UserManager::userid());
                           }));
}
