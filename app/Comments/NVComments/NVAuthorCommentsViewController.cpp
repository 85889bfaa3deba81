/*
 * Shows a paged table of comments whose raw rows are kept in _storeCommentArray. bookId,
 * commentsArr and firstEnd have to be set before the view loads, since viewDidLoad starts from
 * them. Each batch of rows first goes through layOutRows, which fills the SelectFaceString cache,
 * and only then is the table reloaded; heights and cells look the texts up again by the same
 * string and width. requestPage leads to handlePage or pageFailed, and _end carries the position
 * from one page to the next. _nextPage and _ifLoadMore together hold back repeated requests for a
 * later page.
 */
#include "app/Comments/NVComments/NVAuthorCommentsViewController.h"

#include <algorithm>

#include "app/Comments/NVComments/NVAuthorReplyViewController.h"
#include "app/Comments/NVComments/NVCommentListPrompt.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/NSStringSwizz.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/FacingViewBaseCell.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/NetError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

using foundation::Value;

namespace {

ui::Size nvAuthorZoneScreen() { return ui::Screen::mainScreen().bounds().size; }
graphics::Color nvAuthorZoneColor(std::string_view hex) { return UIColorUtilitys::changeColorToRGB(hex); }

// Layout, height and drawing all take their text through here. A caller that used the raw text
// would look up a different string from the one that was laid out.
std::string nvAuthorZoneDecoded(const std::string& text) {
  return NSStringSwizz::stringByReplacingPercentEscapesUsingEncoding(text, StringEncoding::utf8);
}

// The answered comment's decoded text; empty without one.
std::string nvAuthorZoneReplyText(const Value& row) {
  return nvAuthorZoneDecoded(foundation::stringValue(foundation::dictValue(row, "reply_data"), "content"));
}

// The huge width keeps the text on one line. The font has to stay the same as the default size of
// nvAuthorZoneLabel, or names and badges would be cut or padded.
double nvAuthorZoneTextWidth(std::string_view text) {
  return graphics::TextMeasure::boundingSize(text, graphics::Font::systemFont(12), {1e6, 20}).width;
}

std::shared_ptr<ui::Label> nvAuthorZoneLabel(const ui::Rect& frame, const std::string& text,
                                             const graphics::Color& color, double size = 12) {
  auto label = ui::Label::create(frame);
  label->setText(text);
  label->setTextColor(color);
  label->setFont(graphics::Font::systemFont(size));
  return label;
}

}  // namespace

std::shared_ptr<NVAuthorCommentsViewController> NVAuthorCommentsViewController::create() {
  // The constructor is protected, so make_shared could not reach it. The shared owner made here is
  // what self() and the weak guards below depend on.
  return std::shared_ptr<NVAuthorCommentsViewController>(new NVAuthorCommentsViewController());
}

NVAuthorCommentsViewController::~NVAuthorCommentsViewController() {
  // An answered alert removes the tap itself; this covers a screen that goes away while a prompt
  // is still open.
  _prompt.removeTapBehind();
  SelectFaceString::clearAllCache();
}

std::shared_ptr<NVAuthorCommentsViewController> NVAuthorCommentsViewController::self() {
  return std::static_pointer_cast<NVAuthorCommentsViewController>(sharedController());
}

// On a screen 375 wide this is 284. The comment then runs from 70 to 354, and in the grey block,
// 294 wide, the answered text keeps 5 points free on both sides.
double NVAuthorCommentsViewController::textWidth() { return nvAuthorZoneScreen().width - 91; }

void NVAuthorCommentsViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  _ifLoadMore = true;
  _userid = UserManager::userid();
  const auto navigationView = navigationController() ? navigationController()->view() : nullptr;
  if (navigationView) {
    ui::ProgressHUD::showHUDAddedTo(navigationView, true);
    // Touches stay off for the whole navigation view while the first texts are laid out; the
    // callback of layOutRows below turns them on again.
    navigationView->setUserInteractionEnabled(false);
  }
  _storeCommentArray.insert(_storeCommentArray.end(), commentsArr.begin(), commentsArr.end());
  const ui::Size screen = nvAuthorZoneScreen();
  _commentsTableView = ui::TableView::create({0, 0, screen.width, screen.height - 64});
  _commentsTableView->setAccessibilityIdentifier("nvAuthorCommentsTable");
  _commentsTableView->setBackgroundColor(graphics::Color::whiteColor());
  _commentsTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _commentsTableView->setScrollsToTop(true);
  _commentsTableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self()));
  _commentsTableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self()));
  // Everything that shows or loads rows waits in this callback, so the table is not put on screen
  // before its texts have layouts. The callback refers to the controller weakly and does not keep
  // it alive.
  layOutRows(_storeCommentArray, foundation::guard(weak_from_this(), [this] {
               if (const auto navigation = navigationController()) {
                 ui::ProgressHUD::hideHUDForView(navigation->view(), true);
                 navigation->view()->setUserInteractionEnabled(true);
               }
               // Set before the footer exists, because loadReplyMoreData continues from _end. With
               // rows handed over, the next request starts here; without any, the first page
               // overwrites it.
               _end = firstEnd;
               refreshTableView();
               setATitleView("作者专区");
               _commentsTableView->setRefreshHeader(
                   ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { loadReplyLatestData(); })));
               _commentsTableView->setRefreshFooter(
                   ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { loadReplyMoreData(); })));
               _commentsTableView->setBounces(true);
               // Opened without the first page: it is asked for here.
               if (_storeCommentArray.empty()) requestPage(PageKind::first);
             }));
}

void NVAuthorCommentsViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // On the first appearance the layouts may still be running and the table is not in the view yet,
  // so there is nothing to reload. Later appearances, such as coming back from a thread, redraw
  // the rows.
  if (_tableAdded) _commentsTableView->reloadData();
}

void NVAuthorCommentsViewController::refreshTableView() {
  // Both the first layout and a failed page come through here, so the flag keeps the table from
  // being added twice.
  if (!_tableAdded) {
    view()->addSubview(_commentsTableView);
    _tableAdded = true;
  }
  _commentsTableView->reloadData();
}

void NVAuthorCommentsViewController::layOutRows(const std::vector<Value>& rows, std::function<void()> done) {
  // Both texts at one width: the one the rows measure and draw at.
  const std::string width = std::to_string(textWidth());
  // One job per comment and one more for each answered text that is not blank: 10 rows of which 4
  // carry an answer make 14 jobs. viewDidLoad waits on done even when it has no rows, so done has
  // to run for an empty list as well.
  Value jobs = Value::array();
  for (const Value& row : rows) {
    jobs.push_back(Value{{"commentStr", nvAuthorZoneDecoded(foundation::stringValue(row, "content"))}, {"width", width}});
    const std::string reply = nvAuthorZoneReplyText(row);
    if (!FatherViewController::isBlankString(reply)) jobs.push_back(Value{{"commentStr", reply}, {"width", width}});
  }
  SelectFaceString::asynAdvanceFacingCacheObject(jobs, std::move(done));
}

// --- Pages ---

void NVAuthorCommentsViewController::loadReplyLatestData() { requestPage(PageKind::first); }

void NVAuthorCommentsViewController::loadReplyMoreData() {
  // The last page came already: asking from 0 would bring the first page again.
  if (MHXfrReply::isLastPage(_end)) {
    UIViewControllerKP_helper::showMessage(*this, "没有更多消息了");
    if (auto footer = _commentsTableView->refreshFooter()) RefreshFooterEnd::showEnd(*footer, !_storeCommentArray.empty());
    _ifLoadMore = false;
    return;
  }
  // The footer and willDisplayCell both lead here and may do so again before an answer arrives.
  // Only the first call for a position goes through, until came() releases it. A refused call
  // leaves _ifLoadMore alone, since the answer to the running request sets it.
  if (!_nextPage.ask(_end)) return;
  requestPage(PageKind::next);
}

void NVAuthorCommentsViewController::requestPage(PageKind kind) {
  const std::string start = kind == PageKind::first ? "0" : _end;
  NVXfrNetworkAPI::getAuthorCommentByUserid(
      Value("0"), Value(bookId), Value(start), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this, kind](Value& reply) {
                          // Released before the reply is handled, on success and on failure alike;
                          // otherwise no later page could be asked for after this one.
                          if (kind == PageKind::next) _nextPage.came();
                          handlePage(reply, kind);
                        }),
      foundation::guard(weak_from_this(),
                        [this, kind](const net::NetError&) {
                          if (kind == PageKind::next) _nextPage.came();
                          // A network error carries no server text, so the message is empty here,
                          // unlike a reply that came without usable data.
                          pageFailed({}, kind);
                        }),
      kind == PageKind::first &&
          ReplyStates::waitsUnderSpinner(!_storeCommentArray.empty(), _commentsTableView.get()));
}

void NVAuthorCommentsViewController::pageFailed(const std::string& serverMessage, PageKind kind) {
  // Scrolling may try again after a failure. The rows and _end are not touched, so that attempt
  // asks for the same page.
  if (kind == PageKind::next) _ifLoadMore = true;
  refreshTableView();
  ReplyStates::showListFailure(*this, *_commentsTableView, !_storeCommentArray.empty(), kind == PageKind::first,
                               serverMessage, foundation::guard(weak_from_this(), [this] { requestPage(PageKind::first); }));
}

void NVAuthorCommentsViewController::handlePage(const Value& reply, PageKind kind) {
  // Checked before any state changes. A reply without the expected object and list counts as a
  // failed page and leaves the shown rows and _end as they were.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
    pageFailed(MHXfrReply::message(reply), kind);
    return;
  }
  ReplyStates::showContent(*this);
  if (auto footer = _commentsTableView->refreshFooter()) RefreshFooterRetry::clearShownFailure(*footer);
  const Value& data = foundation::dictValue(reply, "data");
  _end = foundation::stringValue(data, "end");
  // Cleared only once a good reply is in hand, so a failed refresh keeps the old rows. A next page
  // is appended instead.
  if (kind == PageKind::first) _storeCommentArray.clear();
  if (kind == PageKind::next) _ifLoadMore = true;
  // Kept apart from the full list so that only the new rows are laid out: 20 rows added to 40 cost
  // 20 layouts, as the earlier 40 went through layOutRows when they arrived.
  std::vector<Value> received;
  if (const Value* rows = foundation::find(data, "data"); rows && rows->is_array()) {
    received.assign(rows->begin(), rows->end());
  }
  _storeCommentArray.insert(_storeCommentArray.end(), received.begin(), received.end());
  layOutRows(received, foundation::guard(weak_from_this(), [this, kind] {
               _commentsTableView->reloadData();
               if (auto pulled = _commentsTableView->refreshHeader()) pulled->endRefreshing();
               auto footer = _commentsTableView->refreshFooter();
               // _end already holds the position from this reply. While more pages remain, the
               // footer is reopened in case an earlier load had marked the end, and then its
               // refresh is finished.
               if (!MHXfrReply::isLastPage(_end)) {
                 if (footer) RefreshFooterEnd::reopen(*footer);
                 if (footer) footer->endRefreshing();
                 return;
               }
               UIViewControllerKP_helper::showMessage(*this, "没有更多消息了");
               if (footer) RefreshFooterEnd::showEnd(*footer, !_storeCommentArray.empty());
               if (kind == PageKind::next) _ifLoadMore = false;
             }));
}

// --- Table ---

long NVAuthorCommentsViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_storeCommentArray.size());
}

double NVAuthorCommentsViewController::heightForRow(const Value& row) {
  const double main =
      SelectFaceString::getHeightByCommentStr(nvAuthorZoneDecoded(foundation::stringValue(row, "content")), textWidth());
  const std::string reply = nvAuthorZoneReplyText(row);
  // Without an answer, 70 is the 60 points above the text (20 margin, 20 name, 20 date) plus 10
  // below it: a text 40 tall makes a row of 110.
  if (reply.empty()) return main + 70;
  return main + SelectFaceString::getHeightByCommentStr(reply, textWidth()) + 100;
}

double NVAuthorCommentsViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // handlePage changes the list before the table is reloaded, so the table can still ask for a row
  // that is gone. Such a row gets height 0 instead of an access past the end.
  return row < _storeCommentArray.size() ? heightForRow(_storeCommentArray[row]) : 0;
}

std::shared_ptr<ui::TableViewCell> NVAuthorCommentsViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (const auto navigation = navigationController()) ui::ProgressHUD::hideHUDForView(navigation->view(), true);
  auto cell = std::dynamic_pointer_cast<FacingViewBaseCell>(tableView.dequeueReusableCell(kCellIdentifier));
  if (!cell) cell = FacingViewBaseCell::create(kCellIdentifier);
  // A reused cell still holds the views of its former row, which would show through the new ones.
  // The list is copied first because removing a view changes the list being walked.
  for (const auto& subview : std::vector(cell->contentView()->subviews())) subview->removeFromSuperview();
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  cell->setBackgroundColor(graphics::Color::clear());
  loadCommentViewIndexPath(indexPath, *cell);
  return cell;
}

void NVAuthorCommentsViewController::loadCommentViewIndexPath(const ui::IndexPath& indexPath,
                                                              FacingViewBaseCell& cell) {
  const auto index = static_cast<std::size_t>(indexPath.row);
  if (index >= _storeCommentArray.size()) return;
  const Value row = _storeCommentArray[index];
  const double width = nvAuthorZoneScreen().width;
  auto content = cell.contentView();

  auto avatar = ui::ImageView::create({20, 20, 40, 40});
  avatar->setBackgroundColor(graphics::Color::whiteColor());
  avatar->layer()->setCornerRadius(20);
  avatar->setClipsToBounds(true);
  net::ImageViewLoader::setImageWithURL(avatar, foundation::stringValue(row, "head"),
                                        graphics::Image::named("icon_mine_avatar"));
  content->addSubview(avatar);
  // Nonzero user types get the mark. It is added after the avatar so that it lies over the lower
  // right corner: the avatar ends at 60 and the mark covers 45 to 65.
  if (foundation::integerValue(row, "user_type") != 0) {
    auto mark = ui::ImageView::create({45, 45, 20, 20});
    mark->setImage(graphics::Image::named("icon_author"));
    mark->layer()->setCornerRadius(10);
    content->addSubview(mark);
  }

  const std::string username = foundation::stringValue(row, "username");
  // The cap leaves room for the level, the title badge and the button. On a screen 375 wide a name
  // measured at 200 is cut to 165 and ends at 235.
  auto name = nvAuthorZoneLabel({70, 20, std::min(nvAuthorZoneTextWidth(username), width - 210), 20}, username,
                                graphics::Color::black());
  name->setAccessibilityIdentifier("nvAuthorCommentName");
  content->addSubview(name);
  const std::string level = foundation::stringValue(foundation::dictValue(row, "user_lv_title"), "exp_lv_id");
  const bool hasLevel = foundation::integerValue(Value(level)) != 0;
  // The view is made even without a level, with width 0, because the title badge is placed from
  // its right edge. For a name ending at 120 the badge starts at 167 with a level and at 126
  // without one.
  auto levelView = ui::ImageView::create({name->frame().maxX() + 3, 22, hasLevel ? 41.0 : 0.0, 15});
  if (hasLevel) levelView->setImage(graphics::Image::named("icon_level_" + level));
  content->addSubview(levelView);
  const std::string title = foundation::stringValue(foundation::dictValue(row, "user_title"), "cur_title");
  if (!FatherViewController::isBlankString(title)) {
    // The 6 extra points make room for the blanks put on both sides of the title.
    auto badge = nvAuthorZoneLabel({levelView->frame().maxX() + 3, 22, nvAuthorZoneTextWidth(title) + 6, 15},
                                   " " + title + " ", nvAuthorZoneColor("00b7ee"));
    badge->layer()->setBorderWidth(1);
    badge->layer()->setBorderColor(nvAuthorZoneColor("00b7ee"));
    badge->layer()->setCornerRadius(7);
    content->addSubview(badge);
  }
  // The key is tested before it is read; a row without it passes a null value to the date
  // formatter.
  auto date = nvAuthorZoneLabel({70, name->frame().maxY(), 110, 20},
                                NSDateUility::commentDateWithTimestamp(row.contains("creat_at") ? row["creat_at"] : Value()),
                                nvAuthorZoneColor("8e8e93"));
  content->addSubview(date);

  // The lookup needs the same decoded text and width that layOutRows used. If no layout comes
  // back, the label gets height 0 and no text, and the rest of the row is still built.
  auto mainLayout =
      SelectFaceString::getFacingCacheObject(nvAuthorZoneDecoded(foundation::stringValue(row, "content")), textWidth());
  cell.setMainCommentCacheObject(mainLayout);
  const double mainHeight = mainLayout ? mainLayout->height() : 0;
  auto text = ui::RichTextLabel::create({70, date->frame().maxY(), textWidth(), mainHeight});
  text->setAccessibilityIdentifier("nvAuthorCommentText");
  if (mainLayout) text->setTextLayout(mainLayout->layout, mainLayout->attr);
  content->addSubview(text);

  const std::string rowUser = foundation::stringValue(row, "userid");
  auto action = ui::Button::create({width - 45, 25, 30, 12});
  action->setAccessibilityIdentifier("nvAuthorCommentDeleteOrReport." + foundation::stringValue(row, "id"));
  action->setBackgroundColor(graphics::Color::clear());
  action->setTitleColor(nvAuthorZoneColor("bbbbbb"));
  action->titleLabel()->setFont(graphics::Font::systemFont(9));
  action->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::right);
  // The button is only 30 by 12 points, too small to hit reliably, so its touch area reaches
  // beyond its frame.
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*action, 20, 30, 5, 15);
  // The tag set here decides in handleDeleteOrInformComment which prompt opens, and userInfo is
  // handed to that prompt, so the two have to be set together. _userid was read once, in
  // viewDidLoad.
  if (rowUser == _userid) {
    action->setTag(kDeleteTag);
    action->setTitle("删除");
    action->userInfo() = Value{{"commentid", foundation::stringValue(row, "id")}, {"userid", _userid}};
  } else {
    // A report names the comment, not its writer.
    action->setTag(kReportTag);
    action->setTitle("举报");
    action->userInfo() = Value{{"commentid", foundation::stringValue(row, "id")}};
  }
  action->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control& sender) {
                      handleDeleteOrInformComment(static_cast<ui::Button&>(sender));
                    }));
  content->addSubview(action);
  content->bringSubviewToFront(action);

  const Value* replyData = foundation::find(row, "reply_data");
  // All that follows belongs to the grey block. A row whose reply_data is absent or not an object,
  // such as null, ends here.
  if (!replyData || !replyData->is_object()) return;
  const std::string replyText = nvAuthorZoneReplyText(row);
  auto replyLayout = SelectFaceString::getFacingCacheObject(replyText, textWidth());
  cell.setReplyCommentCacheObject(replyLayout);
  const double replyHeight = replyLayout ? replyLayout->height() : 0;
  // The block starts 5 points below the comment. With an answer 30 tall it is 75 high: the name
  // takes 5 to 25, the text 25 to 55, and 20 points are left below for the counter.
  auto block = ui::View::create({66, mainHeight + 65, width - 81, replyHeight + 45});
  block->setAccessibilityIdentifier("nvAuthorCommentReplyBlock");
  block->setBackgroundColor(nvAuthorZoneColor("eeeeee"));
  block->layer()->setCornerRadius(3);
  block->setClipsToBounds(true);
  block->userInfo() = Value{{"reply", row.contains("reply") ? row["reply"] : Value()}};
  // The tap keeps the id itself, not the row number, because after a refresh the same number may
  // stand for another comment.
  const std::string replyId = foundation::stringValue(row, "reply");
  block->addGestureRecognizer(ui::TapGestureRecognizer::create(foundation::guard(
      weak_from_this(), [this, replyId](ui::GestureRecognizer&) { jumpToAuthorCommentReply(replyId); })));
  content->addSubview(block);
  auto replyName = nvAuthorZoneLabel({5, 5, 150, 20}, foundation::stringValue(*replyData, "username"),
                                     nvAuthorZoneColor("5d5c5c"), 13);
  block->addSubview(replyName);
  // Drawn at the width it was laid out at, so it never overflows the block.
  auto replyLabel = ui::RichTextLabel::create({5, replyName->frame().maxY(), textWidth(), replyHeight});
  // Taps on the text have to fall through to the block, whose recognizer opens the thread. The
  // counter below has its touches turned off for the same reason.
  replyLabel->setUserInteractionEnabled(false);
  if (replyLayout) replyLabel->setTextLayout(replyLayout->layout, replyLayout->attr);
  block->addSubview(replyLabel);
  const std::string count = foundation::stringValue(row, "reply_count");
  auto counter = ui::Button::create();
  counter->setImage(graphics::Image::named("iconTM_homePage_comments"));
  // A count below 1 is shown as "0", whatever the row holds.
  counter->setTitle(foundation::integerValue(Value(count)) >= 1 ? count : "0");
  counter->setTitleColor(nvAuthorZoneColor("999999"));
  counter->titleLabel()->setFont(graphics::Font::systemFont(9));
  counter->setTitleEdgeInsets({0, 0, 0, -10});
  counter->setUserInteractionEnabled(false);
  counter->sizeToFit();
  // Room for the 10 points the title is moved right by.
  counter->setFrame({0, 0, counter->frame().width() + 10, counter->frame().height()});
  // Placed 12 points from the right edge with its centre 15 above the bottom: a counter of 40 by
  // 12 in a block of 294 by 75 goes to x 242, y 54.
  counter->setFrame({block->bounds().width() - 12 - counter->frame().width(),
                     block->bounds().height() - 15 - counter->frame().height() / 2, counter->frame().width(),
                     counter->frame().height()});
  block->addSubview(counter);
}

void NVAuthorCommentsViewController::willDisplayCell(ui::TableView&, ui::TableViewCell&,
                                                     const ui::IndexPath& indexPath) {
  const std::size_t count = _storeCommentArray.size();
  // The minimum also protects the unsigned subtraction below, which would wrap round for a list
  // shorter than kAutoLoadDistance.
  if (!_ifLoadMore || count < kAutoLoadMinimum) return;
  // Exactly one row triggers the load: row 14 of 21, or row 33 of 40. The flag is lowered before
  // the call because that row can be displayed again while the page is on its way.
  if (static_cast<std::size_t>(indexPath.row) != count - kAutoLoadDistance) return;
  _ifLoadMore = false;
  loadReplyMoreData();
}

// --- Opening a thread ---

void NVAuthorCommentsViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto index = static_cast<std::size_t>(indexPath.row);
  if (_storeCommentArray.empty() || index >= _storeCommentArray.size()) return;
  const Value row = _storeCommentArray[index];
  const std::string id = foundation::stringValue(row, "id");
  // A nonzero mes_id means the thread is headed by another comment, the one named by reply, which
  // has to be loaded first; the thread then starts at this row. Otherwise the row itself is the
  // head and no request is needed. Both ways reload this list on return.
  if (foundation::integerValue(row, "mes_id") != 0) {
    openThread(std::to_string(foundation::integerValue(row, "reply")), id, true);
    return;
  }
  auto thread = NVAuthorReplyViewController::create();
  thread->rfBackBlock = foundation::guard(weak_from_this(), [this] { loadReplyLatestData(); });
  thread->commentDic = row;
  thread->startID = id;
  pushThread(thread);
}

void NVAuthorCommentsViewController::jumpToAuthorCommentReply(const std::string& replyId) {
  // The answered comment heads the thread here and is also where it opens, so no start id is given
  // and openThread takes the id of the comment it loads.
  openThread(replyId, "", false);
}

// Loads the comment that heads the thread, then opens the thread at startID
// (empty: at the loaded comment).
void NVAuthorCommentsViewController::openThread(const std::string& commentid, const std::string& startID,
                                                bool reloadOnReturn) {
  // Both callbacks share ownership of the thread screen, which keeps it alive until the answer
  // comes. It is pushed only then, so its fields are set before its view is shown.
  auto thread = NVAuthorReplyViewController::create();
  if (reloadOnReturn) thread->rfBackBlock = foundation::guard(weak_from_this(), [this] { loadReplyLatestData(); });
  NVXfrNetworkAPI::getCommentByBid(
      Value(bookId), Value(UserManager::userid()), Value("0"), Value("1"), Value(commentid), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this, thread, startID](Value& reply) {
                          std::string opening = startID;
                          // A reply with another code leaves commentDic unset and the given start
                          // id in use, and the thread is still pushed.
                          if (MHXfrReply::isCodeZero(reply)) {
                            const Value& found = foundation::arrayValue(foundation::dictValue(reply, "data"), "data");
                            if (!found.empty()) thread->commentDic = found[0];
                            if (startID.empty()) opening = foundation::stringValue(thread->commentDic, "id");
                          }
                          thread->startID = opening;
                          pushThread(thread);
                        }),
      foundation::guard(weak_from_this(),
                        [this, thread, startID](const net::NetError&) {
                          // A network error does not stop the thread from opening; it is pushed
                          // with the start id as given and without a loaded head comment.
                          thread->startID = startID;
                          pushThread(thread);
                        }),
      false);
}

void NVAuthorCommentsViewController::pushThread(const std::shared_ptr<NVAuthorReplyViewController>& thread) {
  // Outside a navigation controller nothing is pushed, and the thread is released with its last
  // owner.
  if (auto navigation = navigationController()) navigation->pushViewController(thread, true);
}

// --- Delete and report ---

void NVAuthorCommentsViewController::handleDeleteOrInformComment(ui::Button& button) {
  if (button.tag() == kDeleteTag) {
    _prompt.showDelete(self(), button.userInfo());
  } else {
    _prompt.showReport(self(), button.userInfo());
  }
}

void NVAuthorCommentsViewController::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  _prompt.removeTapBehind();
  // The list is not edited in place after a delete. The owner is told first through refBlock, if
  // one is set, and then the first page is asked for again, which replaces the rows when it
  // arrives.
  NVCommentListPrompt::answer(*this, alert, index, _userid, [this] {
    if (refBlock) refBlock();
    loadReplyLatestData();
  });
}
