/*
 * Lays out a two-tab block whose size is known before its rows exist: row heights are measured
 * from the texts first, and the rows are made at once or when their place comes into view. Opening
 * a tab removes the old list and button, measures the new rows, attaches a new list and button,
 * and hands a row builder to showRows. The block's height follows from the selected list, and a
 * tab switch then reports the change through onHeightChange. _content feeds both the measuring and
 * the later row building, so its arrays must keep their order. The static methods give the page
 * heights, texts, alerts and placement.
 */
#include "app/nvDetail/NVDetailAuthorCommentView.h"

#include <algorithm>
#include <cstdlib>

#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Shared/CommentKit/KPComments/AuthorCommentModel.h"
#include "app/Shared/CommentKit/KPComments/CommentModel.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

graphics::Color authorBlockColor(std::string_view hex, double alpha = 1) {
  return UIColorUtilitys::changeColorToRGB(hex, alpha);
}

// Empty or non-numeric text reads as 0, so a blank mes_id counts as no reply and a blank
// commentEnd as no further pages.
long long authorBlockInteger(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

// The badge's short form of a comment count.
std::optional<std::string> authorBlockShortCount(const std::optional<std::string>& count) {
  // An absent count stays absent here, and the callers turn it into "0".
  if (!count) return count;
  const double value = std::strtod(count->c_str(), nullptr);
  // For example 12345 becomes "1.2万" and 99999 becomes "10万", while 9999 fails both tests and is
  // returned as it came.
  if (value > 9999 && value < 99999) return foundation::StringFormat::format("%.1f万", {Value(value / 10000)});
  if (value >= 99999) return foundation::StringFormat::format("%.0f万", {Value(value / 10000)});
  return count;
}

// Packs the comment's fields into a dictionary that travels as the row's user info. A tap hands
// exactly this to goToCommentReplyVC, so a field the reply screen is to read must be listed here.
Value authorBlockCommentInfo(const CommentModel& comment) {
  return Value{{"content", comment.content},
               {"creat_at", comment.creat_at},
               {"floor_id", comment.floor_id},
               {"head", comment.head},
               {"id", comment.ID},
               {"reply_count", comment.reply_count},
               {"user_type", comment.user_type},
               {"userid", comment.userid},
               {"username", comment.username},
               {"top_index", comment.top_index},
               {"user_lv_title", comment.user_lv_title},
               {"user_title", comment.user_title},
               {"is_praise", comment.is_praise},
               {"support", comment.support}};
}

}  // namespace

std::shared_ptr<NVDetailAuthorCommentView> NVDetailAuthorCommentView::create(
    double width, Content content, bool selectAuthorView, std::weak_ptr<NVDetailAuthorCommentViewDelegate> delegate) {
  // Construction takes two steps because build calls weak_from_this, which works only once a
  // shared_ptr owns the object. Calling build from the constructor would give its handlers an
  // empty weak pointer.
  auto block = std::shared_ptr<NVDetailAuthorCommentView>(
      new NVDetailAuthorCommentView(width, std::move(content), std::move(delegate)));
  block->build(selectAuthorView);
  return block;
}

// The height starts at 0; build sets it once the selected list has been measured.
NVDetailAuthorCommentView::NVDetailAuthorCommentView(double width, Content content,
                                                     std::weak_ptr<NVDetailAuthorCommentViewDelegate> delegate)
    : ui::View(ui::Rect{0, 0, width, 0}), _content(std::move(content)), _delegate(std::move(delegate)) {}

// Gives the text build puts on the badge without needing a block. An empty string stays empty, as
// only an absent count turns into "0".
std::string NVDetailAuthorCommentView::badgeText(const std::optional<std::string>& commentNum) {
  const auto shortened = authorBlockShortCount(commentNum);
  return shortened ? *shortened : std::string("0");
}

// The reply is measured at its own, separate inset and added to the entry's text. With a text
// height of 40 and a reply height of 30 the row is 30 + 40 + 135 = 205 high; without a reply it is
// 40 + 60 = 100.
double NVDetailAuthorCommentView::authorRowHeight(const AuthorCommentModel& entry, double width) {
  const double text = SelectFaceString::getHeightByCommentStr(entry.content, width - AuthorCommentView::kTextInset);
  const long long mes = authorBlockInteger(entry.mes_id);
  const double reply =
      mes >= 1 ? SelectFaceString::getHeightByCommentStr(foundation::stringValue(entry.reply_data, "content"),
                                                         width - AuthorCommentView::kReplyTextInset)
               : 0;
  return mes != 0 ? reply + text + 135 : text + 60;
}

// A text height of 40 gives a row of 135.
double NVDetailAuthorCommentView::commentRowHeight(const CommentModel& comment, double width) {
  return SelectFaceString::getHeightByCommentStr(comment.content, width - CommentView::kTextInset) + 95;
}

// Collects the texts of the same first rows the lists show, at the same insets the height methods
// use; the two must change together, or the pre-built texts no longer match what is measured. Each
// comment or entry goes in twice, as stored, which is the form the heights are measured from, and
// as converted by changeUTF8ToString.
Value NVDetailAuthorCommentView::rowTexts(const Content& content, double width) {
  Value entries = Value::array();
  const auto add = [&entries](const std::string& text, double textWidth) {
    // Empty texts are dropped, so a row may add fewer entries than it has texts.
    if (!text.empty()) entries.push_back(Value{{"commentStr", text}, {"width", textWidth}});
  };
  for (std::size_t i = 0; i < std::min(content.commentsArray.size(), kRowsShown); ++i) {
    const CommentModel& comment = *content.commentsArray[i];
    add(comment.content, width - CommentView::kTextInset);
    add(CommentView::changeUTF8ToString(comment.content), width - CommentView::kTextInset);
  }
  for (std::size_t i = 0; i < std::min(content.authorCommentsArray.size(), kRowsShown); ++i) {
    const AuthorCommentModel& entry = *content.authorCommentsArray[i];
    add(entry.content, width - AuthorCommentView::kTextInset);
    add(CommentView::changeUTF8ToString(entry.content), width - AuthorCommentView::kTextInset);
    // Same test as in authorRowHeight: a reply is measured only for an id of 1 or more.
    if (authorBlockInteger(entry.mes_id) >= 1) {
      add(foundation::stringValue(entry.reply_data, "content"), width - AuthorCommentView::kReplyTextInset);
    }
  }
  return entries;
}

// The tags do not equal the types: type 1 gets tag 0 and type 0 gets tag 1. A handler that tells
// the alerts apart by tag must not compare it with the type.
std::shared_ptr<ui::AlertView> NVDetailAuthorCommentView::deleteOrReportAlert(
    long type, const std::string& commentid, std::weak_ptr<ui::AlertViewDelegate> delegate) {
  std::shared_ptr<ui::AlertView> alert;
  if (type == 1) {
    alert = ui::AlertView::create("举报原因选择", "", std::move(delegate), "取消", {"色情", "灌水", "广告", "其他"});
    alert->setTag(0);
  } else if (type == 0) {
    alert = ui::AlertView::create("提示", "是否删除该评论？", std::move(delegate), "取消", {"删除"});
    alert->setTag(1);
  } else {
    return nullptr;
  }
  // The comment's id travels with the alert, so the answer can be matched to its comment without
  // the caller remembering the row.
  alert->userInfo() = Value{{"commentid", commentid}};
  return alert;
}

void NVDetailAuthorCommentView::placeBelowComments(ui::ScrollView& scrollView, ui::View& block,
                                                   ui::View* sameAuthorStrip, ui::View* similarStrip) {
  // Applied again here because a tab switch may have changed the block's height since build.
  CALayerShadow::createShadow(*block.layer());
  const double width = block.bounds().width();
  const double bottom = block.frame().maxY();
  if (sameAuthorStrip) {
    const double height = sameAuthorStrip->bounds().height();
    // A strip with no height sits flush at the block's bottom without the gap of 9, so it leaves
    // no empty band. With the bottom at 500, a strip 120 high starts at 509 and an empty one at
    // 500.
    sameAuthorStrip->setFrame(height > 0 ? ui::Rect{0, bottom + 9, width, height} : ui::Rect{0, bottom, width, 0});
  }
  double last = bottom;
  if (similarStrip) {
    const double height = similarStrip->bounds().height();
    similarStrip->setFrame(height > 0 ? ui::Rect{0, bottom + 9, width, height} : ui::Rect{0, bottom, width, 0});
    last = similarStrip->frame().maxY();
  }
  scrollView.setContentSize({width, last + 5});
}

bool NVDetailAuthorCommentView::isAuthorAreaSelected() const { return _tabs.isAuthorSelected(); }

// The fixed part makes room for the tab bar above the list and for the button below it with its
// gap. A list 300 high gives a block of 413.
double NVDetailAuthorCommentView::blockHeight() const {
  return (isAuthorAreaSelected() ? _authorContainerHeight : _commentContainerHeight) + kFixedHeight;
}

// Changes only the height, so the position the page gave the block survives a tab switch.
void NVDetailAuthorCommentView::setHeight(double height) {
  auto rect = frame();
  rect.size.height = height;
  setFrame(rect);
}

void NVDetailAuthorCommentView::build(bool selectAuthorView) {
  setAccessibilityIdentifier("authorAndCommentView");
  setBackgroundColor(graphics::Color::whiteColor());
  const double width = bounds().width();
  auto bar = ui::View::create({0, 0, width, kTabBarHeight});
  bar->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(bar);

  auto author = ui::Button::create({0, 0, width / 2, kTabBarHeight});
  author->setAccessibilityIdentifier("authorAreaBtn");
  author->setTitle("作者专区");
  author->titleLabel()->setFont(graphics::Font::systemFont(16));
  author->setTitleColor(authorBlockColor("b8b8b8"));
  author->setTitleColor(authorBlockColor("1e1e1e"), ui::ControlState::selected);
  author->addTarget(ui::ControlEvents::touchUpInside,
                    foundation::guard(weak_from_this(), [this](ui::Control&) { authorOrCommentsAreaBtnClick(); }));
  bar->addSubview(author);
  _tabs.authorButton = author;

  // The comments half is a plain view with a tap recognizer, since it has to hold both the title
  // and the badge.
  auto comments = ui::View::create({author->frame().maxX(), 0, width / 2, kTabBarHeight});
  comments->setAccessibilityIdentifier("commentsAreaBtnView");
  comments->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { commentsAreaBtnViewAction(); })));
  bar->addSubview(comments);
  _commentsAreaBtnView = comments;
  auto title = ui::Label::create({0, 0, comments->bounds().width() / 2, kTabBarHeight});
  title->setText("评论");
  title->setFont(graphics::Font::systemFont(16));
  title->setTextAlignment(graphics::TextAlignment::right);
  title->setTextColor(authorBlockColor("333333", 1));
  title->setUserInteractionEnabled(true);
  comments->addSubview(title);
  _tabs.titleLabel = title;

  // The narrower width is for the lone "0" shown when there is no count.
  auto badge = ui::Label::create({title->frame().maxX() + 2, 13.5, _content.commentNum ? 35.0 : 20.0, 18});
  badge->setAccessibilityIdentifier("commentCountBadge");
  CommentBlockTabs::styleBadge(*badge);
  badge->setClipsToBounds(true);
  badge->setUserInteractionEnabled(true);
  // Stores the short form back into _content, so commentNum() and the button title in
  // layoutCommentView show the same text as the badge. It has to happen before the list is laid
  // out below.
  _content.commentNum = authorBlockShortCount(_content.commentNum);
  badge->setText(_content.commentNum ? *_content.commentNum : std::string("0"));
  // A count that did not come is no count.
  badge->setHidden(_content.commentsFailure.has_value());
  comments->addSubview(badge);
  _tabs.badge = badge;

  // Each underline is 80 wide and centred under its half of the bar: at a width of 360 they start
  // at 50 and 230. Ending at y 44, they touch the separator.
  auto left = ui::ImageView::create(ui::Rect{width / 4 - 40, 41, 80, 3});
  auto right = ui::ImageView::create(ui::Rect{width * 3 / 4 - 40, 41, 80, 3});
  for (const auto& underline : {left, right}) {
    underline->setBackgroundColor(authorBlockColor("ffc107"));
    underline->layer()->setCornerRadius(1.5);
    underline->setClipsToBounds(true);
    bar->addSubview(underline);
  }
  left->setAccessibilityIdentifier("leftHighlightedView");
  right->setAccessibilityIdentifier("rightHighlightedView");
  _tabs.leftHighlight = left;
  _tabs.rightHighlight = right;
  auto separator = UIViewLineView::createLineViewWithXYWidth(10, 44, width - 20);
  addSubview(separator);
  // Kept because replaceList starts each list at this line's lower edge.
  _separatorView = separator;

  // Selects the tab before blockHeight runs below, as that picks the list height by the selected
  // tab. onHeightChange is not called for this first layout; the page places a new block itself.
  if (selectAuthorView) {
    author->setSelected(true);
    right->setHidden(true);
    layoutAuthorCommentView();
  } else {
    left->setHidden(true);
    layoutCommentView();
  }
  setHeight(blockHeight());
  CALayerShadow::createShadow(*layer());
}

// Needs a list that showList has already sized and attached, because waiting for its place to show
// depends on where it lies. Waiting rows are made through checkRows. If the scroll view is gone or
// was never given, build runs immediately.
void NVDetailAuthorCommentView::showRows(const std::shared_ptr<ui::View>& list, std::function<void()> build) {
  if (auto scroll = _content.shownIn.lock()) {
    _rowsWhenShown.arm(scroll, list, std::move(build));
  } else {
    build();
  }
}

// Disarms first, so a builder still waiting for the old list cannot run after that list is gone.
// On the first layout both weak pointers are empty and nothing is removed.
void NVDetailAuthorCommentView::removeList() {
  _rowsWhenShown.disarm();
  if (auto list = _containerView.lock()) list->removeFromSuperview();
  if (auto button = _goToMoreBtn.lock()) button->removeFromSuperview();
}

// The new list has no height and no parent yet; showList supplies both once the rows have been
// measured.
std::shared_ptr<ui::View> NVDetailAuthorCommentView::replaceList(const char* identifier) {
  removeList();
  auto separator = _separatorView.lock();
  auto list = ui::View::create({0, separator ? separator->frame().maxY() : kTabBarHeight, bounds().width(), 0});
  list->setAccessibilityIdentifier(identifier);
  return list;
}

// Expects replaceList to have run before, since the references to the old list and button are
// overwritten here and could no longer be used to remove them. The list's frame is set first
// because the button's position is taken from its lower edge.
std::shared_ptr<ui::Button> NVDetailAuthorCommentView::showList(
    const std::shared_ptr<ui::View>& list, double height,
    std::function<void(NVDetailAuthorCommentViewDelegate&)> moreTapped) {
  const double width = bounds().width();
  list->setFrame({0, list->frame().y(), width, height});
  addSubview(list);
  _containerView = list;

  auto more = ui::Button::create({10, list->frame().maxY() + 15, width - 20, 39});
  more->setAccessibilityIdentifier("goToMoreBtn");
  more->addTarget(ui::ControlEvents::touchUpInside,
                  foundation::guard(weak_from_this(), [this, moreTapped = std::move(moreTapped)](ui::Control&) {
                    // The delegate is looked up at the moment of the tap, so a page that has gone
                    // away is simply not told.
                    if (auto delegate = _delegate.lock()) moreTapped(*delegate);
                  }));
  addSubview(more);
  _goToMoreBtn = more;
  return more;
}

// Stacks the row frames while summing their heights, so the list and the button can be placed
// before any row is made. Heights of 100, 205 and 100 give rows at y 0, 100 and 305 and a list of
// 405, hence a block of 518.
void NVDetailAuthorCommentView::layoutAuthorCommentView() {
  _authorContainerHeight = 0;
  const double width = bounds().width();
  auto list = replaceList("authorCommentList");
  const auto& entries = _content.authorCommentsArray;
  std::vector<ui::Rect> frames;
  for (std::size_t i = 0; i < std::min(entries.size(), kRowsShown); ++i) {
    const double height = authorRowHeight(*entries[i], width);
    frames.push_back({0, _authorContainerHeight, width, height});
    _authorContainerHeight += height;
  }
  auto more = showList(list, _authorContainerHeight,
                       [](NVDetailAuthorCommentViewDelegate& delegate) { delegate.goToMoreAuthorComments(); });
  // The builder may wait inside _rowsWhenShown, a member of this block, so it holds the list
  // weakly and gives up if the list has been released meanwhile. The frames are copied in, because
  // the local vector is gone by then.
  std::weak_ptr<ui::View> weakList = list;
  showRows(list, foundation::guard(weak_from_this(), [this, weakList, frames] {
             auto place = weakList.lock();
             if (!place) return;
             for (std::size_t i = 0; i < frames.size(); ++i) {
               auto row = AuthorCommentView::create(frames[i]);
               row->setRow(static_cast<long>(i));
               row->setDelegate(_delegate);
               row->setUserInteractionEnabled(true);
               // The dictionaries may be fewer than the models; a row without one carries an empty
               // object instead of reading past the end.
               row->userInfo() =
                   i < _content.authorCommentsArr.size() ? _content.authorCommentsArr[i] : Value::object();
               row->addGestureRecognizer(ui::TapGestureRecognizer::create(
                   foundation::guard(weak_from_this(), [this](ui::GestureRecognizer& recognizer) {
                     // The row is taken from the recognizer rather than captured, which would make
                     // the row own a handler that owns the row.
                     auto tapped = recognizer.view();
                     if (auto delegate = _delegate.lock(); delegate && tapped) {
                       delegate->jumpToAuthorReply(tapped->userInfo());
                     }
                   })));
               row->setModel(_content.authorCommentsArray[i]);
               place->addSubview(row);
             }
           }));
  more->setTitleColor(authorBlockColor("1e1e1e"));
  if (!entries.empty()) {
    more->setTitle("查看全部");
    CommentBlockTabs::styleMoreButton(*more);
    more->setClipsToBounds(true);
  } else {
    // With no entries the button turns into a plain notice; switching off its interaction keeps a
    // tap from calling goToMoreAuthorComments.
    more->setTitle("作者太懒啦~什么都没说(＞﹏＜)");
    more->titleLabel()->setFont(graphics::Font::systemFont(13));
    more->setUserInteractionEnabled(false);
  }
}

// Works like layoutAuthorCommentView, with a branch of its own for comments that failed to load.
void NVDetailAuthorCommentView::layoutCommentView() {
  _commentContainerHeight = 0;
  const double width = bounds().width();
  auto list = replaceList("commentList");
  if (_content.commentsFailure) {
    list->addSubview(ReplyStates::sectionFailureView({0, 0, width, kFailureHeight}, *_content.commentsFailure,
                                                     _content.retryComments, "authorComments"));
    _commentContainerHeight = kFailureHeight;
    // showList is still needed to attach the list. Its button is hidden and its action empty, and
    // no rows are queued. The block is then 60 + 113 = 173 high.
    showList(list, _commentContainerHeight, [](NVDetailAuthorCommentViewDelegate&) {})->setHidden(true);
    return;
  }
  const auto& comments = _content.commentsArray;
  std::vector<ui::Rect> frames;
  for (std::size_t i = 0; i < std::min(comments.size(), kRowsShown); ++i) {
    const double height = commentRowHeight(*comments[i], width);
    frames.push_back({0, _commentContainerHeight, width, height});
    _commentContainerHeight += height;
  }
  auto more = showList(list, _commentContainerHeight,
                       [](NVDetailAuthorCommentViewDelegate& delegate) { delegate.goToMoreComments(); });
  std::weak_ptr<ui::View> weakList = list;
  showRows(list, foundation::guard(weak_from_this(), [this, weakList, frames] {
             auto place = weakList.lock();
             if (!place) return;
             for (std::size_t i = 0; i < frames.size(); ++i) {
               // Frames and comments share the index: there is one frame for each of the first
               // comments, so the lookup stays within the array.
               const auto& comment = _content.commentsArray[i];
               auto row = CommentView::create(frames[i]);
               row->setViewType(1);
               row->setRow(static_cast<long>(i));
               row->setDelegate(_delegate);
               row->setModel(comment);
               row->userInfo() = authorBlockCommentInfo(*comment);
               row->addGestureRecognizer(ui::TapGestureRecognizer::create(
                   foundation::guard(weak_from_this(), [this](ui::GestureRecognizer& recognizer) {
                     auto tapped = recognizer.view();
                     if (auto delegate = _delegate.lock(); delegate && tapped) {
                       delegate->goToCommentReplyVC(tapped->userInfo());
                     }
                   })));
               place->addSubview(row);
             }
           }));
  // Any nonzero commentEnd adds the count to the title, in the short form stored by build: 12345
  // comments read "查看更多评论（1.2万）". A zero or blank value gives the title without a number.
  const bool morePages = authorBlockInteger(_content.commentEnd) != 0;
  more->setTitle(morePages ? foundation::StringFormat::format(
                                  "查看更多评论（%@）", {Value(_content.commentNum ? *_content.commentNum : "")})
                            : std::string("查看更多评论"));
  CommentBlockTabs::styleMoreButton(*more);
  more->setClipsToBounds(true);
}

// A tap on the tab already open returns early, so its list is not rebuilt and the page is not
// asked to place things again.
void NVDetailAuthorCommentView::authorOrCommentsAreaBtnClick() {
  if (_tabs.authorButton.expired() || _tabs.isAuthorSelected()) return;
  _tabs.showAuthorTab();
  layoutAuthorCommentView();
  // The new height must be set before onHeightChange, because the page places what lies below by
  // the block's frame.
  setHeight(_authorContainerHeight + kFixedHeight);
  if (onHeightChange) onHeightChange();
}

// Has no early return: a tap while the comments are already open builds their list afresh and
// reports the height again.
void NVDetailAuthorCommentView::commentsAreaBtnViewAction() {
  _tabs.showCommentsTab();
  layoutCommentView();
  setHeight(_commentContainerHeight + kFixedHeight);
  if (onHeightChange) onHeightChange();
}
