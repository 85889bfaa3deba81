/*
 * Lists the author comments of one _bookId page by page. Raw server items gather in
 * _storeCommentArray, which the row count, heights and cells read directly; a new page is stored,
 * then prelayout prepares its face texts, and only then does refreshTableView show it. _end holds
 * the start of the next page, while _nextPage and _ifLoadMore hold back repeated requests for it.
 * A tap on a row or on its quoted box opens the reply screen, and a row's button leads through an
 * alert to deleting or reporting.
 */
#include "app/Comments/KPComments/AuthorCommentsViewController.h"

#include <initializer_list>

#include "app/Comments/KPComments/AuthorCommentReplyViewController.h"
#include "app/Comments/KPComments/CommentDeleteReport.h"
#include "app/Comments/KPComments/CommentListRefreshControls.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/FacingViewBaseCell.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/CommentKit/KPComments/CommentView.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

namespace {

using foundation::Value;

constexpr const char* kAuthorListCellIdentifier = "myCell";
constexpr const char* kAuthorListNoMoreText = "没有更多消息了";

// Decodes the percent escapes only ("+" stays).
std::string authorListUnescaped(const Value& text) {
  const std::string raw = foundation::stringValue(text);
  // "%41" becomes "A"; text that can't be decoded is shown as it came rather than dropped.
  return foundation::text::percentDecode(raw).value_or(raw);
}

std::string authorListContent(const Value& item) { return authorListUnescaped(foundation::find(item, "content") ? item["content"] : Value()); }

// The quoted comment's text, or nullopt when the item quotes nothing.
std::optional<std::string> authorListReplyContent(const Value& item) {
  const Value& replyData = foundation::dictValue(item, "reply_data");
  const Value* content = foundation::find(replyData, "content");
  // Only a missing "content" means no quote; an empty one still returns a value, and rowHeight
  // then adds the room for the box.
  if (!content) return std::nullopt;
  return authorListUnescaped(*content);
}

// The descriptors carry the width as text with six decimals: 294 becomes "294.000000".
std::string authorListWidthText(double width) { return foundation::StringFormat::format("%f", {width}); }

std::shared_ptr<ui::Label> authorListLabel(double fontSize, const graphics::Color& color) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(color);
  return label;
}

// The face layout of a text at a width with the given size and colour over it.
std::shared_ptr<FacingCacheObject> authorListFace(const std::string& text, double width, double fontSize,
                                                  const char* colorHex) {
  auto face = SelectFaceString::getFacingCacheObject(text, width);
  // The callers then leave their label empty and count its height as 0.
  if (!face) return nullptr;
  // Written into the face object itself, so size and colour stay on it for anyone else who holds
  // it.
  face->attr.addAttributes(face->attr.fullRange(),
                           graphics::TextAttributes()
                               .withFont(graphics::Font::systemFont(fontSize))
                               .withForegroundColor(UIColorUtilitys::changeColorToRGB(colorHex)));
  return face;
}

}  // namespace

std::shared_ptr<AuthorCommentsViewController> AuthorCommentsViewController::create() {
  return std::shared_ptr<AuthorCommentsViewController>(new AuthorCommentsViewController());
}

AuthorCommentsViewController::~AuthorCommentsViewController() {
  // An alert may still be up when the screen goes. It knows the screen only weakly, so no
  // dismissal callback would come to remove the recogniser.
  removeTapBehind();
  SelectFaceString::clearAllCache();
}

std::shared_ptr<AuthorCommentsViewController> AuthorCommentsViewController::self() {
  return std::static_pointer_cast<AuthorCommentsViewController>(sharedController());
}

// The widths 81 and 91 less than the row must match those in prelayout and
// loadCommentViewIndexPath, or the height is measured for other line breaks than the ones drawn.
// At width 375 the texts are measured at 294 and 284; heights of 30 and 15 make a row of 145, and
// the same comment without a quote makes 100.
double AuthorCommentsViewController::rowHeight(const Value& item, double width) {
  double height = SelectFaceString::getHeightByCommentStr(authorListContent(item), width - 81);
  if (auto reply = authorListReplyContent(item)) {
    return height + SelectFaceString::getHeightByCommentStr(*reply, width - 91) + 100;
  }
  return height + 70;
}

void AuthorCommentsViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  _isCommentLogin = 0;
  _ifLoadMore = true;
  _userid = UserManager::userid();
  // The opener may have passed the first page in _commentsArr; it is copied so that later
  // refreshes change only the store.
  _storeCommentArray.insert(_storeCommentArray.end(), _commentsArr.begin(), _commentsArr.end());

  auto navigationView = navigationController() ? navigationController()->view() : nullptr;
  UIViewControllerKP_helper::showHUD(*this);
  // Touches on the whole navigation view are off while the layouts are made; the completion turns
  // them on again. The view is held weakly, so waiting for the layouts doesn't prolong its life.
  if (navigationView) navigationView->setUserInteractionEnabled(false);
  std::weak_ptr<ui::View> lockedView = navigationView;
  prelayout(_storeCommentArray, foundation::guard(weak_from_this(), [this, lockedView] {
              UIViewControllerKP_helper::hideHUD(*this);
              if (auto locked = lockedView.lock()) locked->setUserInteractionEnabled(true);
              // Makes the first request for more continue after the page that was passed in.
              _end = _firstEnd;
              // Must come before the refresh controls are added, because this call creates the
              // table they are attached to.
              refreshTableView();
              setATitleView("作者专区");
              CommentListRefreshControls::add(
                  *_commentsTableView, foundation::guard(weak_from_this(), [this] { loadReplyLatestData(); }),
                  foundation::guard(weak_from_this(), [this] { loadReplyMoreData(); }));
              // Opened without the first page: it is asked for here.
              if (_storeCommentArray.empty()) toRequestComments();
            }));
}

void AuthorCommentsViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // Nothing here marks the screen for the login hand-off, so a mark of 2 is only cleared.
  if (_isCommentLogin == 2) _isCommentLogin = 0;
  // The table exists only once the first layouts are done, so the first appearance may find none;
  // later ones redraw the rows.
  if (_commentsTableView) _commentsTableView->reloadData();
}

// Describes each text with the width it will be drawn at, so that the layouts are made before the
// table asks for them. Ten items of which four quote a comment give fourteen descriptors; a blank
// quote gets none. complete is passed on to run when the work is done, and callers leave showing
// the rows to it.
void AuthorCommentsViewController::prelayout(const std::vector<Value>& items, std::function<void()> complete) {
  const double width = view()->bounds().width();
  Value descriptors = Value::array();
  for (const Value& item : items) {
    descriptors.push_back(Value{{"commentStr", authorListContent(item)}, {"width", authorListWidthText(width - 81)}});
    if (auto reply = authorListReplyContent(item); reply && !FatherViewController::isBlankString(*reply)) {
      descriptors.push_back(Value{{"commentStr", *reply}, {"width", authorListWidthText(width - 91)}});
    }
  }
  SelectFaceString::asynAdvanceFacingCacheObject(descriptors, std::move(complete));
}

void AuthorCommentsViewController::refreshTableView() {
  // The table is created once and kept, so its position, refresh controls and delegates survive
  // later pages.
  if (!_commentsTableView) {
    const ui::Rect screen = view()->window() ? view()->window()->bounds() : view()->bounds();
    _commentsTableView = ui::TableView::create({0, 0, screen.width(), screen.height() - 64});
    _commentsTableView->setBackgroundColor(graphics::Color::whiteColor());
    // Data source and delegate are handed over weakly because the screen owns the table.
    _commentsTableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self()));
    _commentsTableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self()));
    _commentsTableView->setScrollsToTop(true);
    _commentsTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
    _commentsTableView->setAccessibilityIdentifier("authorCommentsTable");
  }
  // A table that is just being added loads its rows by itself; one already in place has to be told
  // that the store has changed.
  if (!_commentsTableView->superview()) {
    view()->addSubview(_commentsTableView);
  } else {
    _commentsTableView->reloadData();
  }
}

void AuthorCommentsViewController::loadReplyLatestData() { toRequestComments(); }

void AuthorCommentsViewController::loadReplyMoreData() { toLoadMoreComments(); }

void AuthorCommentsViewController::toRequestComments() {
  // "0" starts from the first page, and false makes the reply replace the store instead of adding
  // to it.
  requestPage("0", false);
}

void AuthorCommentsViewController::toLoadMoreComments() {
  // The last page came already: asking from 0 would bring the first page again.
  if (MHXfrReply::isLastPage(_end)) {
    auto footer = _commentsTableView ? _commentsTableView->refreshFooter() : nullptr;
    UIViewControllerKP_helper::showMessage(*this, kAuthorListNoMoreText);
    // The footer is also told whether there are rows above it.
    if (footer) RefreshFooterEnd::showEnd(*footer, !_storeCommentArray.empty());
    _ifLoadMore = false;
    return;
  }
  // A refusal ends the attempt here. Each accepted one must be answered by came(), which
  // requestPage calls on a reply as well as on an error; without it the next page could stay
  // blocked.
  if (!_nextPage.ask(_end)) return;
  requestPage(_end, true);
}

// Asks for one page beginning at start. nextPage tells the callbacks whether to append or to
// replace, and whether the guards for loading more have to be released. A reply without data and a
// network error both end in pageFailed, the first with the server's message and the second with an
// empty one.
void AuthorCommentsViewController::requestPage(const std::string& start, bool nextPage) {
  MHXfrNetworkAPI::getAuthorCommentByUserid(
      Value("0"), Value(_bookId), Value(start), Value("0"), Value("0"),
      MHXfrSettings::shared().comicBase() + "app/?c=Comment&a=get_author_comment",
      foundation::guard(weak_from_this(),
                        [this, nextPage](Value& reply) {
                          // Comes before the check of the data, so that a reply without any also
                          // releases the next page.
                          if (nextPage) _nextPage.came();
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            pageFailed(MHXfrReply::message(reply), nextPage);
                            return;
                          }
                          ReplyStates::showContent(*this);
                          if (auto footer = _commentsTableView ? _commentsTableView->refreshFooter() : nullptr) {
                            RefreshFooterRetry::clearShownFailure(*footer);
                          }
                          const Value& data = foundation::dictValue(reply, "data");
                          // Changed only by a good reply, so after a failure the same page can be
                          // asked for again.
                          _end = foundation::stringValue(data, "end");
                          // Cleared here and not when the request starts, so a pull to refresh
                          // that fails leaves the rows in place.
                          if (!nextPage) _storeCommentArray.clear();
                          // willDisplayCell switched this off when it asked; the new rows may
                          // trigger the next request again.
                          if (nextPage) _ifLoadMore = true;
                          std::vector<Value> page;
                          for (const Value& item : foundation::arrayValue(data, "data")) page.push_back(item);
                          _storeCommentArray.insert(_storeCommentArray.end(), page.begin(), page.end());
                          // Only the new page is laid out here, not the whole store. The rows are
                          // already stored at this point, but the table is told about them after
                          // the layouts are ready.
                          prelayout(page, foundation::guard(weak_from_this(), [this, nextPage] {
                                      refreshTableView();
                                      // The table can be used without a check because
                                      // refreshTableView has just made sure it exists.
                                      if (auto header = _commentsTableView->refreshHeader()) header->endRefreshing();
                                      auto footer = _commentsTableView->refreshFooter();
                                      if (!MHXfrReply::isLastPage(_end)) {
                                        // An earlier last page may have closed the footer, for
                                        // example before a refresh, so it is reopened before its
                                        // spinner ends.
                                        if (footer) RefreshFooterEnd::reopen(*footer);
                                        if (footer) footer->endRefreshing();
                                        return;
                                      }
                                      UIViewControllerKP_helper::showMessage(*this, kAuthorListNoMoreText);
                                      if (footer) RefreshFooterEnd::showEnd(*footer, !_storeCommentArray.empty());
                                      // Stops the automatic request while scrolling, since nothing
                                      // follows the last page.
                                      if (nextPage) _ifLoadMore = false;
                                    }));
                        }),
      foundation::guard(weak_from_this(),
                        [this, nextPage](const net::NetError&) {
                          if (nextPage) _nextPage.came();
                          pageFailed({}, nextPage);
                        }),
      !nextPage && ReplyStates::waitsUnderSpinner(!_storeCommentArray.empty(), _commentsTableView.get()));
}

// Shared end of failed requests; the stored rows are left alone. Loading more is allowed again so
// that scrolling can retry it, while the retry handed to the failure view starts over with the
// first page. Before the table exists there is nowhere to show a failure, so the method stops
// there.
void AuthorCommentsViewController::pageFailed(const std::string& serverMessage, bool nextPage) {
  if (nextPage) _ifLoadMore = true;
  if (!_commentsTableView) return;
  ReplyStates::showListFailure(*this, *_commentsTableView, !_storeCommentArray.empty(), !nextPage, serverMessage,
                               foundation::guard(weak_from_this(), [this] { toRequestComments(); }));
}

long AuthorCommentsViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_storeCommentArray.size());
}

std::shared_ptr<ui::TableViewCell> AuthorCommentsViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (auto hud = UIViewControllerKP_helper::hud(*this)) UIViewControllerKP_helper::hideHUD(*this);
  // A dequeued cell of another type turns into null here and is replaced by a new one.
  auto reused = std::dynamic_pointer_cast<FacingViewBaseCell>(tableView.dequeueReusableCell(kAuthorListCellIdentifier));
  auto cell = reused ? reused : FacingViewBaseCell::create(kAuthorListCellIdentifier);
  // Each cell is filled from scratch, so what a reused one still holds must go, or two comments
  // would lie on top of each other. The loop runs over a copy because every removal changes the
  // cell's own list.
  for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(cell->contentView()->subviews())) {
    subview->removeFromSuperview();
  }
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  cell->setBackgroundColor(graphics::Color::clear());
  // The store can be emptied while the table still counts its old rows, as after a delete until
  // the reply arrives; such a row gets an empty cell.
  if (indexPath.row >= 0 && indexPath.row < static_cast<long>(_storeCommentArray.size())) {
    loadCommentViewIndexPath(_storeCommentArray[static_cast<std::size_t>(indexPath.row)], *cell);
  }
  return cell;
}

// Builds the views of one row into an emptied cell. Avatar, name and date sit at fixed heights and
// the comment starts at 60; the quoted box follows from the measured height of that comment, so
// the text has to be laid out before the box.
void AuthorCommentsViewController::loadCommentViewIndexPath(const Value& item, FacingViewBaseCell& cell) {
  const double width = view()->bounds().width();
  auto content = cell.contentView();
  // The closures below are owned by the cell's views and so by the table of this screen; a strong
  // pointer in them would keep the screen alive.
  std::weak_ptr<AuthorCommentsViewController> weakSelf = self();

  auto avatar = ui::ImageView::create(ui::Rect{20, 20, 40, 40});
  avatar->setBackgroundColor(graphics::Color::whiteColor());
  avatar->layer()->setCornerRadius(20);
  avatar->setClipsToBounds(true);
  UIImageViewWebImageClip::setImageWithURLStr(*avatar, foundation::stringValue(item, "head"),
                                              graphics::Image::named("icon_mine_avatar"), 20, 0, std::nullopt,
                                              {40, 40});
  content->addSubview(avatar);
  // Added after the avatar so that it covers its lower right corner.
  if (foundation::intValue(item, "user_type") != 0) {
    auto badge = ui::ImageView::create(ui::Rect{45, 45, 20, 20});
    badge->setImage(graphics::Image::named("icon_author"));
    badge->layer()->setCornerRadius(10);
    badge->setClipsToBounds(true);
    content->addSubview(badge);
  }

  const std::string username = foundation::stringValue(item, "username");
  auto name = authorListLabel(12, graphics::Color::black());
  name->setText(username);
  // Keeps room for level, title and button: at width 375 a long name is cut to 165. On a view
  // narrower than 210 this goes negative, which the frame below turns into 0.
  const double nameWidth =
      std::min(graphics::TextMeasure::boundingSize(username, graphics::Font::systemFont(12), {0, 0}).width,
               width - 210);
  name->setFrame({70, 20, std::max(0.0, nameWidth), 20});
  content->addSubview(name);

  const std::string level = foundation::stringValue(foundation::dictValue(item, "user_lv_title"), "exp_lv_id");
  const bool hasLevel = foundation::intValue(Value(level)) != 0;
  // Without a level the icon has no width but still gives the title its position: for a name
  // ending at 170 the icon starts at 173, and the title at 217 with a level or 176 without.
  auto levelIcon = ui::ImageView::create(ui::Rect{name->frame().maxX() + 3, 22.0, hasLevel ? 41.0 : 0.0, 15.0});
  if (hasLevel) levelIcon->setImage(graphics::Image::named("icon_level_" + level));
  content->addSubview(levelIcon);

  const Value* title = foundation::find(foundation::dictValue(item, "user_title"), "cur_title");
  // A missing title arrives as a null Value and must count as blank, since the pointer is
  // dereferenced inside.
  if (!FatherViewController::isBlankString(title ? *title : Value())) {
    const std::string titleText = foundation::stringValue(*title);
    const double titleWidth =
        graphics::TextMeasure::boundingSize(titleText, graphics::Font::systemFont(12), {0, 0}).width;
    auto badge = authorListLabel(12, UIColorUtilitys::changeColorToRGB("00b7ee"));
    badge->setText(" " + titleText + " ");
    // The width comes from the bare title, and the 6 on top stands in for the two padding spaces.
    badge->setFrame(ui::Rect{levelIcon->frame().maxX() + 3, 22.0, titleWidth + 6, 15.0});
    badge->layer()->setBorderWidth(1);
    badge->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("00b7ee"));
    badge->layer()->setCornerRadius(7);
    content->addSubview(badge);
  }

  auto date = authorListLabel(12, graphics::Color::white(0.5));
  date->setText(NSDateUility::commentDateWithTimestamp(foundation::find(item, "creat_at") ? item["creat_at"] : Value()));
  date->setFrame({70, 40, 110, 20});
  content->addSubview(date);

  auto text = ui::Label::create();
  text->setNumberOfLines(0);
  double textHeight = 0;
  // The width is the one prelayout used for this text. If there is no layout, the height stays 0
  // and the box moves up.
  if (auto face = authorListFace(authorListContent(item), width - 81, 12, "666666")) {
    text->setAttributedText(face->attr);
    textHeight = face->height();
    cell.setMainCommentCacheObject(face);
  }
  text->setFrame({70, 60, width - 81, textHeight});
  content->addSubview(text);

  // A "reply_data" that is present but null counts as no quote.
  if (const Value* replyData = foundation::find(item, "reply_data"); replyData && !replyData->is_null()) {
    auto box = ui::View::create();
    double quotedHeight = 0;
    auto quoted = ui::Label::create();
    quoted->setNumberOfLines(0);
    if (auto face = authorListFace(authorListReplyContent(item).value_or(""), width - 91, 13, "5d5c5c")) {
      quoted->setAttributedText(face->attr);
      quotedHeight = face->height();
      cell.setReplyCommentCacheObject(face);
    }
    // Starts 5 below the comment, whose top is at 60: a comment 30 high puts the box at 95. Its
    // height covers the name from 5 to 25, the quoted text from 25 on and 15 under it, so a quote
    // 15 high makes it 55.
    box->setFrame({66, textHeight + 65, width - 91, quotedHeight + 40});
    box->setBackgroundColor(UIColorUtilitys::changeColorToRGB("eeeeee"));
    box->layer()->setCornerRadius(3);
    box->setClipsToBounds(true);
    box->setUserInteractionEnabled(true);
    box->setAccessibilityIdentifier("authorQuotedBox");
    const std::string replyID = foundation::stringValue(item, "reply");
    box->userInfo() = Value{{"reply", replyID}};
    // The id is captured by value because the tap may come when the store, and the item with it,
    // has been replaced.
    box->addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf, replyID](ui::GestureRecognizer&) {
      if (auto screen = weakSelf.lock()) screen->jumpToAuthorCommentReply(replyID);
    }));
    auto quotedName = authorListLabel(13, UIColorUtilitys::changeColorToRGB("5d5c5c"));
    quotedName->setText(foundation::stringValue(*replyData, "username"));
    quotedName->setFrame({5, 5, 150, 20});
    quoted->setFrame({5, 25, width - 91, quotedHeight});
    box->addSubview(quotedName);
    box->addSubview(quoted);
    content->addSubview(box);
  }

  auto action = ui::Button::create();
  action->setFrame({width - 45, 25, 30, 12});
  action->setBackgroundColor(graphics::Color::clear());
  action->setTitleColor(UIColorUtilitys::changeColorToRGB("bbbbbb"));
  action->titleLabel()->setFont(graphics::Font::systemFont(9));
  action->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::right);
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*action, 20, 30, 5, 15);
  const std::string commentid = foundation::stringValue(item, "id");
  // Compared with the user id read in viewDidLoad. The tag set here decides later which alert
  // opens, so tag, title and payload have to change together.
  if (foundation::stringValue(item, "userid") == _userid) {
    action->setTag(CommentDeleteReport::kDeleteAlertTag);
    action->setTitle(std::string("删除"));
    action->userInfo() = Value{{"commentid", commentid}, {"userid", _userid}};
  } else {
    action->setTag(CommentDeleteReport::kReportAlertTag);
    action->setTitle(std::string("举报"));
    action->userInfo() = Value{{"commentid", commentid}};
  }
  // Tag and payload are read from the button at the time of the tap, so the closure needs nothing
  // of the item.
  action->onClick = [weakSelf](ui::Control& sender) {
    if (auto screen = weakSelf.lock()) screen->handleDeleteOrInformComment(sender.tag(), sender.userInfo());
  };
  content->addSubview(action);
  // Lies above the other views so that they don't take the taps meant for the button and its
  // enlarged edge.
  content->bringSubviewToFront(action);
}

double AuthorCommentsViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // As for the cells, the table may ask about a row the store no longer has.
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(_storeCommentArray.size())) return 0;
  return rowHeight(_storeCommentArray[static_cast<std::size_t>(indexPath.row)], view()->bounds().width());
}

void AuthorCommentsViewController::willDisplayCell(ui::TableView&, ui::TableViewCell&, const ui::IndexPath& indexPath) {
  const long count = static_cast<long>(_storeCommentArray.size());
  // Asks for the next page a little before the end: with 20 rows, when row 13 appears and six more
  // are below it. The lower limit of 8 keeps a short list from asking by itself as soon as row 0
  // shows.
  if (_ifLoadMore && count >= 8 && count == indexPath.row + 7) {
    // Switched off before the request, so that the same row coming into view again doesn't ask
    // twice; a good reply or a failure switches it on.
    _ifLoadMore = false;
    loadReplyMoreData();
  }
}

void AuthorCommentsViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(_storeCommentArray.size())) return;
  // A copy, because the store it comes from is cleared by callbacks such as the one below.
  const Value item = _storeCommentArray[static_cast<std::size_t>(indexPath.row)];
  // An entry that answers a reader opens that reader's thread, which has to be fetched first. Any
  // other entry is itself the main comment and is passed on without a request.
  if (foundation::intValue(item, "mes_id") != 0) {
    openAnsweredComment(std::to_string(foundation::integerValue(item, "reply")), foundation::stringValue(item, "id"),
                        true);
    return;
  }
  auto detail = AuthorCommentReplyViewController::create();
  detail->setCommentDic(item);
  detail->setStartID(foundation::stringValue(item, "id"));
  // Runs on behalf of the reply screen. The table keeps its old rows until the first page arrives,
  // which is why the row methods check their index.
  detail->setRfBackBlock(foundation::guard(weak_from_this(), [this] {
    _storeCommentArray.clear();
    toRequestComments();
  }));
  if (navigationController()) navigationController()->pushViewController(detail, true);
}

void AuthorCommentsViewController::jumpToAuthorCommentReply(const std::string& replyID) {
  // The start id is left empty because, with false, openAnsweredComment takes it from the fetched
  // comment.
  openAnsweredComment(replyID, {}, false);
}

// Fetches the answered comment and pushes the author comment detail on any
// reply; from a row the row's id is the start, from the quoted box the
// fetched comment's id.
void AuthorCommentsViewController::openAnsweredComment(const std::string& replyID, const std::string& startID,
                                                       bool fromRow) {
  MHXfrNetworkAPI::getCommentByUserid(
      Value(UserManager::userid()), Value(_bookId), Value("0"), Value("1"), Value(replyID), Value("0"), Value("0"),
      Value("0"), MHXfrSettings::shared().comicBase() + "app/?c=Comment&a=get_comment",
      foundation::guard(weak_from_this(),
                        [this, startID, fromRow](Value& reply) {
                          auto detail = AuthorCommentReplyViewController::create();
                          // With another code the reply screen still opens, with an empty
                          // commentDic; after a network error nothing is pushed.
                          if (MHXfrReply::isCodeZero(reply)) {
                            detail->setCommentDic(
                                foundation::at(foundation::arrayValue(foundation::dictValue(reply, "data"), "data"), 0));
                          }
                          detail->setStartID(fromRow ? startID : foundation::stringValue(detail->commentDic(), "id"));
                          // A row's thread reloads the list after a reply or delete; the quoted box does not.
                          if (fromRow) {
                            detail->setRfBackBlock(foundation::guard(weak_from_this(), [this] {
                              _storeCommentArray.clear();
                              toRequestComments();
                            }));
                          }
                          if (navigationController()) navigationController()->pushViewController(detail, true);
                        }),
      [](const net::NetError&) {}, false);
}

void AuthorCommentsViewController::handleDeleteOrInformComment(long tag, const Value& payload) {
  std::shared_ptr<ui::AlertView> alert;
  // Whatever isn't a report is treated as a delete. Only deleting asks for a login: user id "0" is
  // sent to the login screen and sees no alert.
  if (tag != CommentDeleteReport::kReportAlertTag) {
    if (UserManager::userid() == "0") {
      if (navigationController()) {
        navigationController()->pushViewController(AppScreens::shared().login(), true);
      }
      return;
    }
    alert = CommentDeleteReport::deleteAlert(std::weak_ptr<ui::AlertViewDelegate>(self()));
  } else {
    alert = CommentDeleteReport::reportAlert(std::weak_ptr<ui::AlertViewDelegate>(self()));
  }
  // The comment's id travels on the alert, because clickedButtonAtIndex gets only the alert and
  // the button's index. It has to be set before the alert is shown.
  alert->userInfo() = payload;
  _alert = alert;
  alert->show();
  _tapBehind.watch(alert);
}

// The recogniser goes with any dismissal of its alert.
void AuthorCommentsViewController::removeTapBehind() { _tapBehind.remove(); }

// Follows a button click too, which has already removed the recogniser, so removing twice must do
// no harm.
void AuthorCommentsViewController::didDismissWithButtonIndex(ui::AlertView&, long) { removeTapBehind(); }

void AuthorCommentsViewController::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  removeTapBehind();
  // Button 0 closes the alert without sending anything.
  if (index == 0) return;
  const std::string commentid = foundation::stringValue(alert.userInfo(), "commentid");
  if (alert.tag() == CommentDeleteReport::kDeleteAlertTag && index == 1) {
    // On success the caller of this screen is told first, if it set refBlock; then the list is
    // asked for again from the start instead of taking out the single row.
    CommentDeleteReport::sendDelete(*this, _userid, commentid, [this] {
      if (refBlock) refBlock();
      _storeCommentArray.clear();
      toRequestComments();
    });
  } else if (alert.tag() == CommentDeleteReport::kReportAlertTag && index >= 1 && index <= 4) {
    // The button's index, 1 to 4, is passed on as the chosen kind of report, so the order of the
    // alert's buttons matters.
    CommentDeleteReport::sendReport(*this, _userid, index, commentid);
  }
}
