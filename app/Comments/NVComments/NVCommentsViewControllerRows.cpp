// The rows of the novel comment list, their heights, and what their buttons
// do: praise, delete and report; and posting from the input bar.
#include <algorithm>

#include "app/Comments/CommentSharePlugInTabBarView.h"
#include "app/Comments/NVComments/NVCommentListPrompt.h"
#include "app/Comments/NVComments/NVCommentsViewController.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/OfflineToastFailure.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/FacingViewBaseCell.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/LevelHeaderView.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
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
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

using foundation::Value;

namespace {

double nvRowScreenWidth() { return ui::Screen::mainScreen().bounds().size.width; }
graphics::Color nvRowColor(std::string_view hex) { return UIColorUtilitys::changeColorToRGB(hex); }

// The box is 1e6 wide so the text never wraps and its natural one-line width comes back. The
// 12-point font must match the one nvRowLabel sets, since the name and title frames are sized from
// this result.
double nvRowTextWidth(std::string_view text) {
  return graphics::TextMeasure::boundingSize(text, graphics::Font::systemFont(12), {1e6, 20}).width;
}

// "%@" of a count, or "0" below 1.
std::string nvRowCount(const std::string& value) {
  return foundation::integerValue(Value(value)) >= 1 ? value : "0";
}

// The frame is taken as given and the text is not measured here. The pin label and the count
// buttons switch to a 9-point font, so a width from nvRowTextWidth suits only labels that keep
// this 12-point font.
std::shared_ptr<ui::Label> nvRowLabel(const ui::Rect& frame, const std::string& text, const graphics::Color& color) {
  auto label = ui::Label::create(frame);
  label->setText(text);
  label->setTextColor(color);
  label->setFont(graphics::Font::systemFont(12));
  return label;
}

// The button is fitted last, once image, title and font are set, because all three affect its
// size. Callers read that width and height and then choose the origin, which lets them align the
// buttons from the right.
std::shared_ptr<ui::Button> nvRowCountButton(const std::string& image, const std::string& title) {
  auto button = ui::Button::create();
  button->setImage(graphics::Image::named(image));
  button->setImageEdgeInsets({0, -10, 0, 0});
  button->setTitle(title);
  button->setTitleColor(nvRowColor("999999"));
  button->titleLabel()->setFont(graphics::Font::systemFont(9));
  button->sizeToFit();
  return button;
}

}  // namespace

// Must agree with loadCommentViewIndexPath: the text wraps at the same screen width minus 95, the
// bubble starts at y 50 and is 30 taller than its text, and 10 points stay free below it. For a
// text 40 high the bubble runs from 50 to 120 and the row is 130.
double NVCommentsViewController::heightForComment(const TMCommentModel& comment) {
  return SelectFaceString::getHeightByCommentStr(comment.content, nvRowScreenWidth() - 95) + 60 + 30;
}

// Compares the id strings exactly, against the id this controller holds and not the one
// UserManager reports. The answer decides whether a row offers delete or report.
bool NVCommentsViewController::isTheCommentFromMyself(const TMCommentModel& comment) const {
  return comment.userid == _userid;
}

// Builds all the row's views anew and adds them to the cell. It removes none, so the cell must
// arrive with an empty content view or older views would show through. The top line is laid out
// from left to right, each frame starting from the previous one's right edge, so the order of the
// steps matters.
void NVCommentsViewController::loadCommentViewIndexPath(const ui::IndexPath& indexPath, FacingViewBaseCell& cell,
                                                        CommentList which) {
  const auto& comments = list(which);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The all list is emptied after a post or a delete, before the fresh page arrives, so the table
  // may still ask for a row that has gone. The cell then stays as it came.
  if (comments.empty() || row >= comments.size()) return;
  TMCommentModel& comment = *comments[row];
  // An empty value counts as not pinned. It is written back to the shared model, so later readers
  // of the comment see "0" as well.
  if (comment.top_index.empty()) comment.top_index = "0";
  const double width = nvRowScreenWidth();
  auto content = cell.contentView();

  auto avatar = LevelHeaderView::create({20, 10, 40, 45});
  avatar->showUIByDataDic(Value{{"headURL", comment.head}, {"levelImage", "icon_level"}});
  content->addSubview(avatar);

  // A user type other than 0 gets the author badge, laid over the lower right corner of the
  // avatar. A radius of 10 on a 20-point square makes it a circle.
  if (foundation::integerValue(Value(comment.user_type)) != 0) {
    auto badge = ui::ImageView::create({45, 40, 20, 20});
    badge->setImage(graphics::Image::named("icon_author"));
    badge->layer()->setCornerRadius(10);
    badge->setClipsToBounds(true);
    content->addSubview(badge);
  }

  const bool pinned = comment.top_index != "0";
  // The label is made even when the comment is not pinned, with zero width, because the name
  // starts at its right edge: x 97 when pinned, 70 otherwise. It joins the cell only when pinned.
  auto pin = nvRowLabel({70, 12, pinned ? 27.0 : 0.0, 14}, "置顶", nvRowColor("ffffff"));
  pin->setFont(graphics::Font::systemFont(9));
  pin->setBackgroundColor(nvRowColor("ff7d6f"));
  pin->setTextAlignment(graphics::TextAlignment::center);
  pin->layer()->setCornerRadius(1.5);
  pin->setClipsToBounds(true);
  if (pinned) content->addSubview(pin);

  // A long name is cut so the level image fits before the delete or report button. On a 375-wide
  // screen the name gets at most 165 points; with a pin it ends at 262, the level image spans 265
  // to 306, and the button starts at 330.
  const double nameWidth = std::min(nvRowTextWidth(comment.username), width - 210);
  auto name = nvRowLabel({pin->frame().maxX(), 10, nameWidth, 20}, comment.username, graphics::Color::black());
  name->setAccessibilityIdentifier("nvCommentName");
  content->addSubview(name);

  const std::string level = foundation::stringValue(comment.user_lv_title, "exp_lv_id");
  // A missing or zero level gives the image view no width, but the view is still added because the
  // title badge is placed from its right edge.
  const bool hasLevel = foundation::integerValue(Value(level)) != 0;
  auto levelView = ui::ImageView::create({name->frame().maxX() + 3, 12, hasLevel ? 41.0 : 0.0, 15});
  levelView->setImage(graphics::Image::named("icon_level_" + level));
  content->addSubview(levelView);

  const std::string title = foundation::stringValue(comment.user_title, "cur_title");
  if (!FatherViewController::isBlankString(title)) {
    // The title is measured without the spaces put around it; the extra 6 points make room for
    // them inside the border.
    auto badge = nvRowLabel({levelView->frame().maxX() + 3, 12, nvRowTextWidth(title) + 6, 15}, " " + title + " ",
                            nvRowColor("00b7ee"));
    badge->layer()->setBorderWidth(1);
    badge->layer()->setBorderColor(nvRowColor("00b7ee"));
    badge->layer()->setCornerRadius(7);
    content->addSubview(badge);
  }

  auto date = nvRowLabel({70, 30, 110, 20}, NSDateUility::commentDateWithTimestamp(Value(comment.creat_at)),
                         nvRowColor("8e8e93"));
  content->addSubview(date);

  // The wrapping width has to equal the one in heightForComment, or the bubble would not fit the
  // row. The layout can be null; the text height is then 0 and the bubble keeps only its 30 points
  // for the buttons.
  auto layout = SelectFaceString::getFacingCacheObject(comment.content, width - 95);
  cell.setMainCommentCacheObject(layout);
  const double textHeight = layout ? layout->height() : 0;
  // Of the 30 extra points, 5 lie above the text and 25 below it, where the praise and reply
  // counts sit.
  auto bubble = ui::View::create({66, 50, width - 66 - 15, textHeight + 30});
  bubble->setBackgroundColor(nvRowColor("eeeeee"));
  bubble->layer()->setCornerRadius(3);
  bubble->setClipsToBounds(true);
  content->addSubview(bubble);
  auto text = ui::RichTextLabel::create({10, 5, width - 95, textHeight});
  text->setAccessibilityIdentifier("nvCommentText");
  // With interaction off, a tap on the text goes to the row and opens the thread.
  text->setUserInteractionEnabled(false);
  text->setBackgroundColor(graphics::Color::clear());
  if (layout) text->setTextLayout(layout->layout, layout->attr);
  bubble->addSubview(text);

  auto praise = nvRowCountButton("iconTM_praise_n", nvRowCount(comment.support));
  // Named by list and row: "nvCommentPraise.3", "nvHotCommentPraise.0".
  const std::string listName = which == CommentList::hot ? "nvHotComment" : "nvComment";
  const std::string place = "." + std::to_string(indexPath.row);
  praise->setAccessibilityIdentifier(listName + "Praise" + place);
  praise->setImage(graphics::Image::named("iconTM_praise_h"), ui::ControlState::selected);
  // Selected and highlighted together is a state of its own, so it needs its own image for a
  // praised button to keep the praised icon while pressed.
  praise->setImage(graphics::Image::named("iconTM_praise_h"), ui::ControlState::selected | ui::ControlState::highlighted);
  praise->setSelected(foundation::integerValue(Value(comment.is_praise)) > 0);
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*praise, 5, 10, 5, 10);
  // The button carries its position, not the comment. praise() looks the row up again at the tap,
  // and the list comes from the value captured by the handler below.
  praise->userInfo() = Value{{"indexPath", Value{{"section", indexPath.section}, {"row", indexPath.row}}}};
  praise->addTarget(ui::ControlEvents::touchUpInside,
                    foundation::guard(weak_from_this(), [this, which](ui::Control& sender) {
                      auto& button = static_cast<ui::Button&>(sender);
                      which == CommentList::all ? praiseBtnClick(button) : hotPraiseBtnClick(button);
                    }));
  const ui::Rect bubbleBounds = bubble->bounds();
  // The right edge is 12 points inside the bubble and the vertical centre 15 above its bottom.
  // With a text 40 high the bubble is 70 high and the centre is at 55, below the text's end at 45.
  praise->setFrame({bubbleBounds.width() - 12 - praise->frame().width(),
                    bubbleBounds.height() - 15 - praise->frame().height() / 2, praise->frame().width(),
                    praise->frame().height()});
  bubble->addSubview(praise);

  auto replies = nvRowCountButton("iconTM_homePage_comments", nvRowCount(comment.reply_count));
  // This count is for display only, so taps on it count as taps on the row. It is placed from the
  // praise button's frame, which must be final by now.
  replies->setUserInteractionEnabled(false);
  replies->setFrame({praise->frame().minX() - 20 - replies->frame().width(), praise->center().y - replies->frame().height() / 2,
                     replies->frame().width(), replies->frame().height()});
  bubble->addSubview(replies);

  auto action = ui::Button::create({width - 45, 15, 30, 12});
  action->setAccessibilityIdentifier(listName + "DeleteOrReport" + place);
  action->setBackgroundColor(graphics::Color::clear());
  action->setTitleColor(nvRowColor("bbbbbb"));
  action->titleLabel()->setFont(graphics::Font::systemFont(9));
  action->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::right);
  // The tag chooses the prompt in handleDeleteOrInformComment, and the user info is what that
  // prompt receives. Only a delete also carries the user's id.
  if (isTheCommentFromMyself(comment)) {
    action->setTag(kDeleteTag);
    action->setTitle("删除");
    action->userInfo() = Value{{"commentid", comment.ID}, {"userid", _userid}};
  } else {
    action->setTag(kReportTag);
    action->setTitle("举报");
    action->userInfo() = Value{{"commentid", comment.ID}};
  }
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*action, 20, 30, 5, 15);
  action->addTarget(ui::ControlEvents::touchUpInside,
                    foundation::guard(weak_from_this(), [this](ui::Control& sender) {
                      handleDeleteOrInformComment(static_cast<ui::Button&>(sender));
                    }));
  content->addSubview(action);
  // The title badge has no width limit and can reach this corner, so the button has to stay above
  // it to remain visible and tappable.
  content->bringSubviewToFront(action);
}

// --- Posting ---

void NVCommentsViewController::pushLogin() {
  if (auto navigation = navigationController()) {
    navigation->pushViewController(AppScreens::shared().login(), true);
  }
}

// The keyboard goes down first, whatever follows. Login, blank text and network are then checked
// in that order, and the first failure ends the call with nothing sent.
void NVCommentsViewController::postCommentText(const std::string& text) {
  auto bar = plugInTabBar();
  if (bar && bar->plugInTextField()) bar->plugInTextField()->resignFirstResponder();
  if (!UserManager::sharedManager().userModel()) {
    pushLogin();
    return;
  }
  if (FatherViewController::isBlankString(text)) {
    UIViewControllerKP_helper::showCenterMessage(*this, "评论内容不能为空", 2);
    return;
  }
  if (networkIsDown()) {
    UIViewControllerKP_helper::showCenterMessage(*this, UIViewControllerKP_helper::kOfflineText, 2);
    return;
  }
  // Both handlers below must dismiss this indicator, since nothing else here takes it down.
  ui::StatusHUD::show();
  NVXfrNetworkAPI::writeCommentByUserid(
      Value(UserManager::userid()), Value(bookId), Value(text), Value("0"), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this, text](Value& reply) {
                          ui::StatusHUD::dismiss();
                          // A refused post shows the server's message, or nothing when it is
                          // empty. The list and the callbacks are left alone.
                          if (!MHXfrReply::isCodeZero(reply)) {
                            const std::string msg = foundation::stringValue(reply, "msg");
                            if (!msg.empty()) UIViewControllerKP_helper::showMessage(*this, msg);
                            return;
                          }
                          // The callbacks below belong to other screens and may drop this
                          // controller. Holding it here keeps the members used after them valid
                          // until the handler ends.
                          auto protector = sharedController();
                          if (auto bar = plugInTabBar()) {
                            if (bar->plugInTextField()) bar->plugInTextField()->resignFirstResponder();
                            if (bar->faceButton()) bar->faceButton()->setSelected(false);
                            bar->StopEdit();
                          }
                          UIViewControllerKP_helper::showMessage(*this, "评论成功", 1);
                          // This is a copy, so the reply stays unchanged. The text sent replaces
                          // any "content" the server returned.
                          Value posted = foundation::dictValue(reply, "data");
                          posted["content"] = text;
                          if (commentsVCBackToDetailBlock) commentsVCBackToDetailBlock(posted);
                          if (refBlock) refBlock();
                          // The new comment is not inserted locally. The first page is asked for
                          // again, so its place in the list is the server's choice.
                          _dataArray.clear();
                          toRequestComments();
                          AnalyticsEvents::kp_eventWithEventID("event_discuss_num");
                          if (auto bar = plugInTabBar()) {
                            // Without a title (opened from the reader) the text names no book.
                            bar->title = shareTitle;
                            bar->image = shareImage;
                            bar->url = sharedUrl;
                            // Only the share text is wrapped in a sentence with the title;
                            // commentContent below stays the bare comment. The fields are filled
                            // before commentShare() starts the sharing.
                            bar->text = shareTitle.empty()
                                            ? text
                                            : foundation::StringFormat::format("我在Brimel漫画里评论了《%@》:%@",
                                                                               {shareTitle, text});
                            bar->commentContent = text;
                            bar->showViewController = sharedController();
                            bar->commentShare();
                          }
                          AppScreens::shared().askForPraiseAfterComment(sharedController());
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          ui::StatusHUD::dismiss();
                          UIViewControllerKP_helper::showMessage(*this, "网络连接错误");
                        }),
      true);
}

// --- Praise ---

void NVCommentsViewController::praiseBtnClick(ui::Button& button) { praise(button, CommentList::all); }

void NVCommentsViewController::hotPraiseBtnClick(ui::Button& button) { praise(button, CommentList::hot); }

// Toggles the praise of the comment at the button's row. The model and the button change only once
// the server has accepted the request, so a refused or failed one leaves the row as it was.
void NVCommentsViewController::praise(ui::Button& button, CommentList which) {
  if (networkIsDown()) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  if (foundation::integerValue(Value(UserManager::userid())) <= 0) {
    pushLogin();
    return;
  }
  const Value& position = foundation::dictValue(button.userInfo(), "indexPath");
  const auto row = static_cast<std::size_t>(foundation::integerValue(position, "row"));
  const auto& comments = list(which);
  // The list may have become shorter since the button was built.
  if (row >= comments.size()) return;
  // The reply is tied to the comment itself and not to its row, so a list that has moved on cannot
  // get the wrong count. If the comment has gone the reply is ignored; if only the button has, the
  // model is still updated.
  std::weak_ptr<TMCommentModel> weakComment = comments[row];
  std::weak_ptr<ui::Button> weakButton = std::static_pointer_cast<ui::Button>(button.shared_from_this());
  auto apply = [weakComment, weakButton](bool praised, long delta) {
    auto comment = weakComment.lock();
    if (!comment) return;
    // The count never falls below 0: "12" becomes "13" or "11", while "0" with a delta of -1 stays
    // "0".
    comment->support = std::to_string(std::max<long>(0, foundation::integerValue(Value(comment->support)) + delta));
    comment->is_praise = praised ? "1" : "0";
    if (auto shown = weakButton.lock()) {
      shown->setSelected(praised);
      shown->setTitle(comment->support);
      // The title may have gained or lost a digit, as from "9" to "10", so the button is fitted
      // again.
      shown->sizeToFit();
    }
  };
  if (button.isSelected()) {
    // A praised comment whose count is already 0 is cleared locally, without a request.
    if (foundation::integerValue(Value(comments[row]->support)) <= 0) {
      comments[row]->support = "0";
      apply(false, 0);
      return;
    }
    // Type "0" withdraws a praise and "1" gives one. Only giving is counted as an analytics event.
    postGive_comment_praiseWithcommentid(comments[row]->ID, "0", [apply] { apply(false, -1); });
  } else {
    postGive_comment_praiseWithcommentid(comments[row]->ID, "1", [apply] {
      AnalyticsEvents::kp_eventWithEventID("event_discuss_praise_button_num");
      apply(true, 1);
    });
  }
}

void NVCommentsViewController::postGive_comment_praiseWithcommentid(const std::string& commentid,
                                                                     const std::string& type,
                                                                     std::function<void()> complete) {
  // The completion runs only when the reply's code is zero. Any other code ends silently here,
  // while a request that fails goes to the OfflineToastFailure handler.
  NVXfrNetworkAPI::postGive_comment_praiseByUserid(
      Value(UserManager::userid()), Value(commentid), Value(type), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [complete = std::move(complete)](Value& reply) {
                          if (MHXfrReply::isCodeZero(reply) && complete) complete();
                        }),
      OfflineToastFailure::on(*this),
      false);
}

// --- Delete and report ---

void NVCommentsViewController::handleDeleteOrInformComment(ui::Button& button) {
  // "0" is the id this controller starts with, so it counts as logged out just like an empty one.
  // Both deleting and reporting need a login.
  if (_userid.empty() || _userid == "0") {
    pushLogin();
    return;
  }
  // The prompt opened here is answered later in clickedButtonAtIndex. A button with any other tag
  // does nothing.
  if (button.tag() == kDeleteTag) {
    _prompt.showDelete(self(), button.userInfo());
  } else if (button.tag() == kReportTag) {
    _prompt.showReport(self(), button.userInfo());
  }
}

void NVCommentsViewController::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  // The recogniser goes with the prompt, however it closes.
  _prompt.removeTapBehind();
  // The callback follows the same steps as a successful post: refBlock first, then the all list is
  // emptied and its first page requested. The hot list is not requested again.
  NVCommentListPrompt::answer(*this, alert, index, _userid, [this] {
    if (refBlock) refBlock();
    _dataArray.clear();
    toRequestComments();
  });
}
