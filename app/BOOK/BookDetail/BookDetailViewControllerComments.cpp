// The paged comic detail page: the comment block with its author tab, the
// delete and report prompts of the comment rows, the advertisement picture,
// the similar works and the re-placing of everything under the block.
#include <string>

#include "app/BOOK/BookDetail/BookDetailViewController.h"
#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/NSObjectExtension.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/Routes/AppRoute.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/BookDetail/BookDetailLayout.h"
#include "app/Shared/BookDetail/CommentBlockTabs.h"
#include "app/Shared/CommentKit/KPComments/AuthorCommentModel.h"
#include "app/Shared/CommentKit/KPComments/AuthorCommentView.h"
#include "app/Shared/CommentKit/KPComments/CommentModel.h"
#include "app/Shared/CommentKit/KPComments/CommentText.h"
#include "app/Shared/CommentKit/KPComments/CommentView.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

using foundation::Value;

namespace {

// Height of the strip with the two tabs. It is also the top of the rows when there is no separator
// to measure from.
constexpr double kTabBarHeight = 45;

graphics::Color commentsColor(std::string_view hex, double alpha = 1) {
  return UIColorUtilitys::changeColorToRGB(hex, alpha);
}

// The fields of a comment row's model that the row carries as its user info.
Value commentRowInfo(const CommentModel& model) {
  static const char* const kKeys[] = {"content",       "creat_at",   "floor_id",  "head",     "id",
                                      "reply_count",   "user_type",  "userid",    "username", "top_index",
                                      "user_lv_title", "user_title", "is_praise", "support"};
  const Value all = model.dictionary();
  Value info = Value::object();
  // Keys the model does not supply are left out. The result is also what a tap on the row hands to
  // goToCommentReplyVC, so a key dropped from the list is missing there too.
  for (const char* key : kKeys) {
    if (const Value* value = foundation::find(all, key)) info[key] = *value;
  }
  return info;
}

}  // namespace

// Both layout methods measure the text in this form, so a change here also changes the row
// heights.
std::string BookDetailViewController::changeUTF8ToString(const std::string& text) {
  return CommentText::displayedText(text);
}

// Builds the whole block for the chosen tab: strip, badge, underlines and rows. The later tab taps
// do not come through here; they swap the rows inside the standing block.
void BookDetailViewController::createAuthorAndCommentViewWithSelctedAuthorView(bool authorSelected) {
  if (!_bigScrollView) return;
  // The short form is stored back, so a later call passes shortCount its own earlier result. It is
  // done before the content is compared, so that the comparison sees the text the badge shows.
  if (!_commentNum.empty()) _commentNum = BookDetailLayout::shortCount(_commentNum);
  // When builds answers false the standing block stays and nothing below runs. Whatever the block
  // draws therefore has to be part of commentBlockContent, or a change to it would not show.
  if (!_builtSections.builds(commentsSection, commentBlockContent(authorSelected))) return;
  // Taken before the member is pointed at the new block, because putSection is given both the new
  // view and the former one.
  auto old = _authorAndCommentView.lock();
  const double width = screenWidth();
  auto fans = _fansView.lock();
  // The block starts 9 below the fans section, or at 9 when there is none. The height is
  // provisional; the layout method called at the end sets it from the rows actually measured.
  auto block = ui::View::create({0, (fans ? fans->frame().maxY() : 0) + 9, width,
                                 _authorContainerHeight + BookDetailLayout::kCommentBlockFixedHeight});
  block->setBackgroundColor(graphics::Color::whiteColor());
  block->setAccessibilityIdentifier("authorAndCommentView");
  putSection(block, old);
  _authorAndCommentView = block;

  auto tabs = ui::View::create({0, 0, width, kTabBarHeight});
  tabs->setBackgroundColor(graphics::Color::whiteColor());
  block->addSubview(tabs);
  _authorAndCommentTitleView = tabs;

  auto author = ui::Button::create(ui::Rect{0, 0, width / 2, kTabBarHeight});
  author->setTitle(std::string("作者专区"));
  author->titleLabel()->setFont(graphics::Font::systemFont(16));
  author->setTitleColor(commentsColor("333333", 0.5));
  author->setTitleColor(commentsColor("333333"), ui::ControlState::selected);
  author->setAccessibilityIdentifier("authorAreaButton");
  // A weak guard again: the page's view tree holds the button, so a strong reference to the page
  // in here would form a cycle.
  author->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { authorOrCommentsAreaBtnClick(); });
  tabs->addSubview(author);
  _tabs.authorButton = author;

  auto commentsTab = ui::View::create({width / 2, 0, width / 2, kTabBarHeight});
  commentsTab->setAccessibilityIdentifier("commentsAreaButton");
  commentsTab->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { commentsAreaBtnViewAction(); })));
  tabs->addSubview(commentsTab);
  _commentsAreaBtnView = commentsTab;
  // The word is right-aligned so that it ends next to the badge whatever the screen width. At a
  // width of 375 the label is 108.75 wide and the badge starts at 110.75, within the right half of
  // the strip.
  auto title = ui::Label::create({0, 0, width / 4 + 15, kTabBarHeight});
  title->setText("评论");
  title->setFont(graphics::Font::systemFont(16));
  title->setTextAlignment(graphics::TextAlignment::right);
  title->setTextColor(commentsColor("333333"));
  commentsTab->addSubview(title);
  _tabs.titleLabel = title;
  auto badge = ui::Label::create();
  CommentBlockTabs::styleBadge(*badge);
  badge->setAccessibilityIdentifier("commentCountLabel");
  // Comments that did not come are not counted as none.
  badge->setHidden(_commentsFailure.has_value());
  // A count gets a badge 35 wide, the bare "0" one of 20. The top of 13.5 centres a height of 18
  // in the strip of 45.
  if (!_commentNum.empty()) {
    badge->setFrame({title->frame().maxX() + 2, 13.5, 35, 18});
    badge->setText(_commentNum);
  } else {
    badge->setFrame({title->frame().maxX() + 2, 13.5, 20, 18});
    badge->setText("0");
  }
  commentsTab->addSubview(badge);
  _tabs.badge = badge;

  // Each underline is 80 wide and centred in its half: at a width of 375 they start at 53.75 and
  // 241.25. Top 41 plus height 3 ends at 44, where the separator begins.
  auto left = ui::View::create({width / 4 - 40, 41, 80, 3});
  auto right = ui::View::create({width * 3 / 4 - 40, 41, 80, 3});
  for (const auto& underline : {left, right}) {
    underline->setBackgroundColor(commentsColor("ffc107"));
    underline->layer()->setCornerRadius(1.5);
    tabs->addSubview(underline);
  }
  _tabs.leftHighlight = left;
  _tabs.rightHighlight = right;
  auto separator = UIViewLineView::createLineViewWithXYWidth(10, 44, width - 20);
  tabs->addSubview(separator);
  _separatorView = separator;

  // Both underlines exist from the start and the one of the other tab is hidden. The layout
  // methods find the block and the separator through the members, so those must be set before this
  // point.
  if (authorSelected) {
    author->setSelected(true);
    right->setHidden(true);
    layoutAuthorCommentView();
  } else {
    left->setHidden(true);
    layoutCommentView();
  }
  // Comes after the rows are laid out, since it places the lower sections by the block's final
  // frame.
  reloadFrameBelowComments();
  CALayerShadow::createShadow(*block->layer());
}

// Gathers what the block is drawn from, for the check on whether it must be rebuilt. The user id
// is included, so a login or a change of user counts as new content even when the comments are the
// same.
Value BookDetailViewController::commentBlockContent(bool authorSelected) const {
  // No failure gives a default Value, not an empty string, so a failure without words still
  // differs from no failure.
  auto failure = [](const std::optional<std::string>& words) { return words ? Value(*words) : Value(); };
  return Value{{"authorTab", authorSelected},
               {"comments", *_commentsArr},
               {"count", _commentNum},
               {"end", _commentEnd},
               {"failure", failure(_commentsFailure)},
               {"author", Value(_authorCommentsArr)},
               {"authorFailure", failure(_authorCommentsFailure)},
               {"user", UserManager::userid()}};
}

void BookDetailViewController::authorOrCommentsAreaBtnClick() {
  // A tap on the tab already showing ends here, so the rows are not laid out again and the
  // analytics event is sent just for real switches.
  if (_tabs.authorButton.expired() || _tabs.isAuthorSelected()) return;
  _tabs.showAuthorTab();
  _isFromAuthorView = true;
  // Must run before the height is read below, because it recomputes _authorContainerHeight from
  // the current entries.
  layoutAuthorCommentView();
  if (auto block = _authorAndCommentView.lock()) {
    ui::Rect frame = block->frame();
    frame.size.height = _authorContainerHeight + BookDetailLayout::kCommentBlockFixedHeight;
    block->setFrame(frame);
  }
  AnalyticsEvents::kp_eventPV("event_cartoon_home_author_area_pv", "event_cartoon_home_author_area_uv",
                              Value{{"漫画主页_作者专区按钮", "漫画主页_作者专区按钮"}});
  reloadFrameBelowComments();
}

// There is no check for the tab already showing, so a second tap lays the comment rows out afresh.
// As on the author tab, the rows come first, then the block's height, then the sections below.
void BookDetailViewController::commentsAreaBtnViewAction() {
  _tabs.showCommentsTab();
  _isFromAuthorView = false;
  layoutCommentView();
  if (auto block = _authorAndCommentView.lock()) {
    ui::Rect frame = block->frame();
    frame.size.height = _commentContainerHeight + BookDetailLayout::kCommentBlockFixedHeight;
    block->setFrame(frame);
  }
  reloadFrameBelowComments();
}

// Clears the place shared by both tabs: the block holds one rows container and one button below it
// at a time. The new container has height 0, and the caller sets the real one after measuring.
std::shared_ptr<ui::View> BookDetailViewController::replaceCommentRows(ui::View& block, const std::string& identifier) {
  // Rows still waiting for the former container are dropped first. The failure path arms nothing
  // afterwards, so without this the old callback would stay pending.
  _rowsWhenShown.disarm();
  if (auto old = _containerView.lock()) old->removeFromSuperview();
  if (auto old = _goToMoreBtn.lock()) old->removeFromSuperview();
  auto separator = _separatorView.lock();
  auto rows = ui::View::create({0, separator ? separator->frame().maxY() : kTabBarHeight, screenWidth(), 0});
  rows->setAccessibilityIdentifier(identifier);
  block.addSubview(rows);
  _containerView = rows;
  return rows;
}

// Measures up to three comments, reserves their space and leaves building the rows to
// addCommentRows once the place comes into view. The block thus has its final height at once, and
// the sections below do not jump when the rows appear.
void BookDetailViewController::layoutCommentView() {
  auto block = _authorAndCommentView.lock();
  if (!block) return;
  const double width = screenWidth();
  auto rows = replaceCommentRows(*block, "commentRows");
  // Reset before the failure check as well, since the sum below starts from it and the failure
  // path overwrites it by reference.
  _commentContainerHeight = 0;
  if (_commentsFailure) {
    showSectionFailureRows(*block, *rows, _commentContainerHeight, *_commentsFailure,
                           foundation::guard(weak_from_this(), [this] { refCommentSctionWithReloadCommentsView(true); }));
    return;
  }
  // The rows' heights now, the rows themselves once their place shows.
  std::vector<std::pair<std::shared_ptr<CommentModel>, ui::Rect>> shown;
  // The running height is each row's top as well as the total: rows of 80, 100 and 90 start at 0,
  // 80 and 180 and add up to 270. With no comments the total stays 0 and the button moves up.
  for (std::size_t i = 0; i < _commentsArray.size() && i < 3; ++i) {
    const auto& model = _commentsArray[i];
    const double height =
        SelectFaceString::getHeightByCommentStr(changeUTF8ToString(model->content), width - CommentView::kTextInset);
    shown.emplace_back(model, ui::Rect{0, _commentContainerHeight, width, height + CommentView::kFixedHeight});
    _commentContainerHeight += height + CommentView::kFixedHeight;
  }
  // Given its height before arming, so that the check for visibility works on the real area and
  // not on an empty one.
  rows->setFrame({0, rows->frame().y(), width, _commentContainerHeight});
  std::weak_ptr<ui::View> weakRows = rows;
  // shown is captured by value and its shared pointers keep the models alive, so the rows match
  // the measured heights even if _commentsArray changes meanwhile. The container is held weakly:
  // once it has been replaced, the callback does nothing.
  _rowsWhenShown.arm(_bigScrollView, rows, foundation::guard(weak_from_this(), [this, weakRows, shown] {
                       if (auto place = weakRows.lock()) addCommentRows(*place, shown);
                     }));

  auto more = ui::Button::create(ui::Rect{10, rows->frame().maxY() + 15, width - 20, 39});
  // _commentEnd other than 0 puts the count into the title, in the short form the badge uses.
  // Otherwise the title has no number.
  more->setTitle(foundation::intValue(Value(_commentEnd)) != 0
                     ? foundation::StringFormat::format("查看更多评论（%@）", {_commentNum})
                     : std::string("查看更多评论"));
  CommentBlockTabs::styleMoreButton(*more);
  more->setAccessibilityIdentifier("moreCommentsButton");
  more->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { goToMoreComments(); });
  block->addSubview(more);
  _goToMoreBtn = more;
  auto fans = _fansView.lock();
  // Sets the top again along with the height, so the block also follows a fans section that has
  // changed its size. The fixed height stands for what lies outside the rows, such as the strip
  // and the button.
  block->setFrame({0, (fans ? fans->frame().maxY() : 0) + 9, width,
                   _commentContainerHeight + BookDetailLayout::kCommentBlockFixedHeight});
}

void BookDetailViewController::addCommentRows(
    ui::View& rows, const std::vector<std::pair<std::shared_ptr<CommentModel>, ui::Rect>>& shown) {
  // The rows get the page as a weak delegate, since the page's own view tree holds them and a
  // strong pointer would keep the page alive.
  auto page = self();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto& [model, frame] = shown[i];
    auto row = CommentView::create(frame);
    row->setViewType(0);
    row->setRow(static_cast<long>(i));
    row->setDelegate(std::weak_ptr<CommentViewDelegate>(page));
    row->setModel(model);
    // One copy serves both the row's user info and its tap, so the tap opens the comment shown in
    // this row even after the list has changed.
    const Value info = commentRowInfo(*model);
    row->userInfo() = info;
    row->setAccessibilityIdentifier("commentRow_" + std::to_string(i));
    row->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this, info](ui::GestureRecognizer&) { goToCommentReplyVC(info); })));
    rows.addSubview(row);
  }
}

// rowsHeight refers to the height member of the calling tab. Writing to it here lets the tab
// switch, which reads that member afterwards, size the block correctly for a failure too.
void BookDetailViewController::showSectionFailureRows(ui::View& block, ui::View& rows, double& rowsHeight,
                                                      const std::string& serverMessage, std::function<void()> retry) {
  const double width = screenWidth();
  addSectionFailure(rows, 0, serverMessage, std::move(retry));
  rowsHeight = kSectionFailureHeight;
  rows.setFrame({0, rows.frame().y(), width, rowsHeight});
  // The block keeps its fixed part below the rows: an empty spacer stands
  // where the button to more would be.
  auto spacer = ui::Button::create(ui::Rect{10, rows.frame().maxY() + 15, width - 20, 39});
  spacer->setUserInteractionEnabled(false);
  block.addSubview(spacer);
  // Kept in the button's member so that replaceCommentRows removes it with the failure notice when
  // a retry lays the rows out again.
  _goToMoreBtn = spacer;
  ui::Rect frame = block.frame();
  frame.size.height = rowsHeight + BookDetailLayout::kCommentBlockFixedHeight;
  block.setFrame(frame);
}

// Works like layoutCommentView, but an entry can also carry the comment it refers to, so two texts
// may count towards a row's height. Only the block's height is changed here; its top stays as it
// was.
void BookDetailViewController::layoutAuthorCommentView() {
  auto block = _authorAndCommentView.lock();
  if (!block) return;
  const double width = screenWidth();
  auto rows = replaceCommentRows(*block, "authorRows");
  _authorContainerHeight = 0;
  if (_authorCommentsFailure) {
    showSectionFailureRows(
        *block, *rows, _authorContainerHeight, *_authorCommentsFailure,
        foundation::guard(weak_from_this(), [this] { refAuthorCommentSectionWithReloadCommentsView(true); }));
    return;
  }
  // The rows' heights now, the rows themselves once their place shows.
  std::vector<AuthorRow> shown;
  for (std::size_t i = 0; i < _authorCommentsArray.size() && i < 3; ++i) {
    const auto& model = _authorCommentsArray[i];
    const double textHeight = SelectFaceString::getHeightByCommentStr(changeUTF8ToString(model->content),
                                                                      width - AuthorCommentView::kTextInset);
    // A mes_id of 1 or more means the text in reply_data is measured as well, with its own inset
    // because it wraps at a different width.
    const int mesId = foundation::intValue(Value(model->mes_id));
    const double replyHeight = mesId >= 1
                                   ? SelectFaceString::getHeightByCommentStr(
                                         changeUTF8ToString(foundation::stringValue(model->reply_data, "content")),
                                         width - AuthorCommentView::kReplyTextInset)
                                   : 0;
    // With a text of 40 and a reply text of 20, a row is 40 + 20 + 105 = 165 high; the same text
    // with mes_id 0 takes 40 + 50 = 90.
    const double height = mesId != 0 ? textHeight + replyHeight + 105 : textHeight + 50;
    // The raw entry is looked up by the model's position, so both arrays must be in the same
    // order. If the raw one is shorter, the row gets an empty object instead of reading past the
    // end.
    const Value entry = i < _authorCommentsArr.size() ? _authorCommentsArr[i] : Value::object();
    shown.push_back({model, entry, ui::Rect{0, _authorContainerHeight, width, height}});
    _authorContainerHeight += height;
  }
  rows->setFrame({0, rows->frame().y(), width, _authorContainerHeight});
  std::weak_ptr<ui::View> weakRows = rows;
  _rowsWhenShown.arm(_bigScrollView, rows, foundation::guard(weak_from_this(), [this, weakRows, shown] {
                       if (auto place = weakRows.lock()) addAuthorRows(*place, shown);
                     }));

  auto more = ui::Button::create(ui::Rect{10, rows->frame().maxY() + 15, width - 20, 39});
  // With no entries the button turns into a plain notice: it shows the text for an empty section
  // and takes no taps, so the handler set below stays idle.
  if (_authorCommentsArray.empty()) {
    more->setTitle(std::string("作者太懒啦~什么都没说(＞﹏＜)"));
    more->titleLabel()->setFont(graphics::Font::systemFont(13));
    more->setUserInteractionEnabled(false);
  } else {
    more->setTitle(std::string("查看全部"));
    CommentBlockTabs::styleMoreButton(*more);
  }
  // Set after the branch so that the notice and the button share this title colour.
  more->setTitleColor(commentsColor("1e1e1e"));
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*more, 10, 30, 30, 30);
  more->setAccessibilityIdentifier("moreAuthorCommentsButton");
  more->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { goToMoreAuthorComments(); });
  block->addSubview(more);
  _goToMoreBtn = more;
  ui::Rect frame = block->frame();
  frame.size.height = _authorContainerHeight + BookDetailLayout::kCommentBlockFixedHeight;
  block->setFrame(frame);
}

// Takes the frames measured by layoutAuthorCommentView as they are, so a row's content must fit
// the height worked out there.
void BookDetailViewController::addAuthorRows(ui::View& rows, const std::vector<AuthorRow>& shown) {
  auto page = self();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const AuthorRow& shownRow = shown[i];
    auto row = AuthorCommentView::create(shownRow.frame);
    row->setRow(static_cast<long>(i));
    row->setDelegate(std::weak_ptr<AuthorCommentViewDelegate>(page));
    row->setUserInteractionEnabled(true);
    // The raw entry, not the model, goes to the tap, because jumpToAuthorReply reads mes_id, reply
    // and id from it.
    const Value entry = shownRow.entry;
    row->userInfo() = entry;
    row->setAccessibilityIdentifier("authorRow_" + std::to_string(i));
    row->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this, entry](ui::GestureRecognizer&) { jumpToAuthorReply(entry); })));
    row->setModel(shownRow.model);
    rows.addSubview(row);
  }
}

// Type 0 asks about deleting and type 1 about reporting; other types open nothing. A user id of 0
// leads to the login screen before the type is looked at.
void BookDetailViewController::commentViewWithDeleteOrReportBtnWithType(long type, const std::string& commentid) {
  if (foundation::intValue(Value(UserManager::userid())) == 0) {
    pushScreen(AppScreens::shared().login());
    return;
  }
  if (type == 0) {
    showPrompt(kDeleteCommentAlertTag, commentid);
  } else if (type == 1) {
    showPrompt(kReportAlertTag, commentid);
  }
}

// The report tag brings up the list of reasons; other tags get the yes-or-no question about
// deleting.
void BookDetailViewController::showPrompt(long tag, const std::string& commentid) {
  std::shared_ptr<ui::AlertView> prompt;
  if (tag == kReportAlertTag) {
    // The order of the reasons is part of the request: clickedButtonAtIndex sends the position
    // counted from 0, so moving or inserting a reason changes the number that goes out.
    prompt = ui::AlertView::create("举报原因选择", "", std::weak_ptr<ui::AlertViewDelegate>(self()), "取消",
                                   {"色情", "灌水", "广告", "其他"});
  } else {
    prompt = ui::AlertView::create("提示", "是否删除该评论？", std::weak_ptr<ui::AlertViewDelegate>(self()), "取消",
                                   {"删除"});
  }
  // Tag and comment id are set before the prompt is shown, as they are how clickedButtonAtIndex
  // learns what was asked and about which comment.
  prompt->setTag(tag);
  prompt->userInfo() = Value{{"commentid", commentid}};
  _alert = prompt;
  prompt->show();
  // A tap outside the prompt dismisses it as cancelled.
  _tapBehind.watch(prompt);
}

// Has to follow each change of the block's height. It moves the standing sections without building
// them, sets the scrollable height and lets waiting rows check whether they are now in view.
void BookDetailViewController::reloadFrameBelowComments() {
  auto block = _authorAndCommentView.lock();
  if (!block || !_bigScrollView) return;
  CALayerShadow::createShadow(*block->layer());
  const double width = screenWidth();
  const double blockBottom = block->frame().maxY();
  if (auto sameAuthor = _sameAuthorWorksView.lock()) {
    // The height was fixed when the section was built, so it is kept and just the top changes. An
    // empty section has height 0 and gets no gap of 9.
    const double height = sameAuthor->frame().height();
    sameAuthor->setFrame({0, height > 0 ? blockBottom + 9 : blockBottom, width, height});
  }
  double pictureBottom = blockBottom;
  if (auto picture = _advertisementImageView.lock()) {
    picture->setFrame({12, blockBottom + 9, width - 24, BookDetailLayout::advertisementHeight(width)});
    pictureBottom = picture->frame().maxY();
  }
  // Falls back step by step: without a similar works view the page ends at the picture, and
  // without a picture at the block. A block ending at 600 with neither gives a content height of
  // 605.
  double bottom = pictureBottom;
  if (auto works = _similarWorksView.lock()) {
    const std::size_t count = _sameBooksArray.size();
    // Without works the section collapses to height 0 and loses its gap too, so no blank strip
    // remains.
    works->setFrame(count > 0
                        ? ui::Rect{0, pictureBottom + 9, width, BookDetailLayout::worksSectionHeight(width, count)}
                        : ui::Rect{0, pictureBottom, width, 0});
    bottom = works->frame().maxY();
  }
  _bigScrollView->setContentSize({width, bottom + 5});
  // The block may have moved into view.
  _rowsWhenShown.check();
}

void BookDetailViewController::createAdvertisementView() {
  if (!_bigScrollView) return;
  const std::string thumb = _advertisementDict ? foundation::stringValue(*_advertisementDict, "thumb") : "";
  // The picture's address alone decides about rebuilding, so an advertisement with the same thumb
  // keeps the standing view. The tap carries no data of its own and calls the page's handler.
  if (!_builtSections.builds(advertisementSection, Value(thumb))) return;
  auto old = _advertisementImageView.lock();
  const double width = screenWidth();
  auto block = _authorAndCommentView.lock();
  // Uses the same frame as reloadFrameBelowComments; the two must agree, or the picture would
  // shift at the next re-placing.
  auto picture = ui::ImageView::create(
      ui::Rect{12, (block ? block->frame().maxY() : 0) + 9, width - 24, BookDetailLayout::advertisementHeight(width)});
  UIImageViewWebImageClip::setImageWithURLStr(*picture, thumb, graphics::Image::named("bg_ad_placeholder"), 4, 0,
                                              std::nullopt, picture->frame().size);
  picture->setUserInteractionEnabled(true);
  picture->setAccessibilityIdentifier("advertisementImageView");
  picture->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { adImageViewHandler(); })));
  putSection(picture, old);
  _advertisementImageView = picture;
}

// Builds the section under the picture, or at the top when there is no picture yet;
// reloadFrameBelowComments moves it once the block's height is known.
void BookDetailViewController::createSimilarWorksView() {
  if (!_bigScrollView) return;
  if (!_builtSections.builds(similarWorksSection, Value(_sameBooksArray))) return;
  auto old = _similarWorksView.lock();
  const double width = screenWidth();
  auto picture = _advertisementImageView.lock();
  const double pictureBottom = picture ? picture->frame().maxY() : 0;
  auto section = ui::View::create();
  section->setAccessibilityIdentifier("similarWorksView");
  putSection(section, old);
  _similarWorksView = section;
  const std::size_t count = _sameBooksArray.size();
  // An empty list still leaves a view of height 0. It takes the place of a former section and
  // gives reloadFrameBelowComments something to position.
  if (count == 0) {
    section->setFrame({0, pictureBottom, width, 0});
    return;
  }
  section->setFrame({0, pictureBottom + 9, width, BookDetailLayout::worksSectionHeight(width, count)});
  section->setBackgroundColor(graphics::Color::whiteColor());
  auto title = ui::Label::create({15, 15, 200, 18});
  title->setText("同类作品");
  title->setTextColor(commentsColor("363636"));
  title->setFont(graphics::Font::systemFont(15));
  section->addSubview(title);
  // Starts with height 0 because layoutCellContentWithArray sets the height from the number of
  // works.
  auto grid = ui::View::create({0, 35, width, 0});
  grid->setBackgroundColor(graphics::Color::whiteColor());
  section->addSubview(grid);
  layoutCellContentWithArray(_sameBooksArray, grid);
  CALayerShadow::createShadow(*section->layer());
}

void BookDetailViewController::createSameAuthorWorksView() {
  if (!_bigScrollView) return;
  if (!_builtSections.builds(sameAuthorSection, Value(_authorBooksArray))) return;
  auto old = _sameAuthorWorksView.lock();
  const double width = screenWidth();
  auto block = _authorAndCommentView.lock();
  const double blockBottom = block ? block->frame().maxY() : 0;
  auto section = ui::View::create({0, blockBottom, width, 0});
  putSection(section, old);
  _sameAuthorWorksView = section;
  // The view stays at height 0, which is how reloadFrameBelowComments recognises an empty section.
  if (_authorBooksArray.empty()) return;
  section->setFrame({0, blockBottom + 9, width, BookDetailLayout::worksSectionHeight(width, _authorBooksArray.size())});
  section->setBackgroundColor(graphics::Color::whiteColor());
  auto title = ui::Label::create({15, 15, 200, 18});
  title->setText("该作者的其他作品");
  title->setTextColor(commentsColor("363636"));
  title->setFont(graphics::Font::systemFont(15));
  section->addSubview(title);
  // With more than three works the title becomes tappable and an arrow appears at the right edge.
  // The tap belongs to the title alone, as the arrow has no recognizer.
  if (_authorBooksArray.size() > 3) {
    title->setUserInteractionEnabled(true);
    title->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { seeMoreSameAuthorWorks(); })));
    auto arrow = ui::ImageView::create(ui::Rect{width - 30, 15, 10, 12});
    arrow->setImage(graphics::Image::named("nv_icon_more"));
    section->addSubview(arrow);
  }
  auto grid = ui::View::create({0, 35, width, 0});
  section->addSubview(grid);
  layoutCellContentWithArray(_authorBooksArray, grid);
  CALayerShadow::createShadow(*section->layer());
}

// Serves both works sections. Only the container's height is changed, so the caller decides where
// it sits; covers and labels are placed in its coordinates by their index.
void BookDetailViewController::layoutCellContentWithArray(const std::vector<Value>& works,
                                                          const std::shared_ptr<ui::View>& container) {
  if (!container) return;
  const double width = screenWidth();
  ui::Rect frame = container->frame();
  frame.size.height = BookDetailLayout::worksGridHeight(width, works.size());
  container->setFrame(frame);
  for (std::size_t i = 0; i < works.size(); ++i) {
    const Value& work = works[i];
    const ui::Rect coverFrame = BookDetailLayout::workCoverFrame(width, i);
    auto cover = ui::ImageView::create(coverFrame);
    cover->setContentMode(ui::ContentMode::scaleAspectFill);
    cover->setClipsToBounds(true);
    cover->setUserInteractionEnabled(true);
    UIImageViewWebImageClip::setImageWithURLStr(*cover, foundation::stringValue(work, "thumb"),
                                                graphics::Image::named("icon_cover"), 4, 0.5, commentsColor("d5d4d7"),
                                                coverFrame.size);
    // The tap keeps its own copy of these fields, so it still opens the right work after the array
    // has been replaced. The index travels as text and is turned back into a number in
    // handleTapAction.
    const Value info{{"bookid", foundation::stringValue(work, "bookid")},
                     {"view_type", foundation::stringValue(work, "view_type")},
                     {"index", std::to_string(i)}};
    auto tap = ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this, info](ui::GestureRecognizer&) { handleTapAction(info); }));
    NSObjectExtension::setUserInfo(tap, info);
    cover->addGestureRecognizer(tap);
    cover->setAccessibilityIdentifier("work_" + std::to_string(i));
    container->addSubview(cover);
    // Title and chapter name take 5 + 20 + 20 = 45 below the cover. They are siblings of the
    // cover, so a tap on the text does not open the work.
    auto title = ui::Label::create({coverFrame.x(), coverFrame.maxY() + 5, coverFrame.width(), 20});
    title->setText(foundation::stringValue(work, "title"));
    title->setTextColor(graphics::Color::black());
    title->setFont(graphics::Font::systemFont(14));
    container->addSubview(title);
    auto chapter = ui::Label::create({coverFrame.x(), title->frame().maxY(), coverFrame.width(), 20});
    chapter->setText(foundation::stringValue(work, "update_chapter_name"));
    chapter->setTextColor(commentsColor("5c5c5c"));
    chapter->setFont(graphics::Font::systemFont(12));
    container->addSubview(chapter);
  }
}

// Both grids lead here. A view_type other than 0 opens a screen through the route, which is passed
// "1" whatever the actual value; 0 opens another detail page like this one.
void BookDetailViewController::handleTapAction(const Value& work) {
  const std::string bookid = foundation::stringValue(work, "bookid");
  std::shared_ptr<ui::ViewController> screen;
  if (foundation::intValue(work, "view_type") != 0) {
    screen = AppScreens::shared().makeScreen(AppRoute::forViewType(Value("1"), Value(bookid)));
  } else {
    auto detail = BookDetailViewController::create();
    detail->setBookId(Value(bookid));
    screen = detail;
  }
  // The first six positions are reported by name, counted from 1: index 2 is sent as point 3. From
  // index 6 on, the event goes out without an attribute.
  const int index = foundation::intValue(work, "index");
  const Value attributes =
      index >= 0 && index < 6
          ? Value{{"点击普通漫画详情页兴趣点", foundation::StringFormat::format("普通漫画详情页兴趣点%d", {index + 1})}}
          : Value();
  AnalyticsEvents::kp_eventPV("event_ordinarycartoon_detailsview_interest_pv",
                              "event_ordinarycartoon_detailsview_interest_uv", attributes);
  // The route may yield no screen. The tap has been counted by then, and the page simply stays.
  if (screen) pushScreen(screen);
}
