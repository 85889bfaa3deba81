/*
 * Lays out one comment row by hand and computes its height. The height is the comment text's
 * height at a fixed width plus constant room for the header and the counters; building must use
 * the same width and offsets, or rows clip or leave gaps. Building goes from left to right and top
 * to bottom, since later frames are worked out from earlier ones. Taps go back to the owner
 * through callbacks, with the row or the comment's id stored on the button. A praise change can be
 * drawn later on the existing button alone.
 */
#include "app/Comments/KPComments/KPCommentListRow.h"

#include <algorithm>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/FacingViewBaseCell.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/LevelHeaderView.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"

namespace {

double kpCommentRowScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }

graphics::Color kpCommentRowColor(const char* hex) { return UIColorUtilitys::changeColorToRGB(hex); }

// Measures by sizing a throwaway label, so the result matches a real label only when the caller
// passes the font size it will draw with.
double kpCommentRowTextWidth(const std::string& text, double fontSize) {
  auto probe = ui::Label::create();
  probe->setFont(graphics::Font::systemFont(fontSize));
  probe->setText(text);
  probe->sizeToFit();
  return probe->frame().width();
}

std::shared_ptr<ui::Label> kpCommentRowLabel(const ui::Rect& frame, const std::string& text, const char* color,
                                             double fontSize) {
  auto label = ui::Label::create();
  label->setFrame(frame);
  label->setText(text);
  label->setTextColor(kpCommentRowColor(color));
  label->setFont(graphics::Font::systemFont(fontSize));
  return label;
}

}  // namespace

// The bubble is 81 narrower than the screen and the text starts 10 inside it, so 95 leaves 4 free
// at the right. On a 375 wide screen the text gets 280 and the bubble 294.
double KPCommentListRow::textWidth() { return kpCommentRowScreenWidth() - 95; }

double KPCommentListRow::rowHeight(const TMCommentModel& model) {
  // The 60 is the 50 above the bubble plus 10 below it; the 30 is the counter strip inside the
  // bubble. Text 40 high gives a bubble from 50 to 120 and a row of 130.
  return SelectFaceString::getHeightByCommentStr(model.content, textWidth()) + 60 + 30;
}

// Updates a praise button already on screen without rebuilding its row. The text is shown as
// passed, so the caller settles what a zero count looks like.
void KPCommentListRow::showPraise(ui::Button& button, bool praised, const std::string& support) {
  button.setSelected(praised);
  button.setTitle(support);
  const ui::Rect before = button.frame();
  button.sizeToFit();
  // Keep the right edge and the centre where they were.
  const ui::Rect after = button.frame();
  // Growth goes to the left: a button from 200 to 220 that becomes 26 wide moves to 194 and still
  // ends at 220, keeping its margin in the bubble.
  button.setFrame({before.maxX() - after.width(), before.midY() - after.height() / 2, after.width(),
                   after.height()});
}

// Only adds views and removes none, so the cell must come with an empty content view; a second
// build would stack on the first. It may also write to the model, see the pin below.
void KPCommentListRow::build(FacingViewBaseCell& cell, TMCommentModel& model, long row,
                             const std::string& ownUserid, const Actions& actions) {
  auto content = cell.contentView();
  const double width = kpCommentRowScreenWidth();

  auto avatar = LevelHeaderView::create({20, 10, 40, 45});
  content->addSubview(avatar);
  avatar->showUIByDataDic(foundation::Value{{"headURL", model.head}, {"levelImage", "icon_level"}});

  // The badge overlaps the avatar's lower right corner, so it is added after the avatar to lie on
  // top.
  if (foundation::intValue(foundation::Value(model.user_type)) != 0) {
    auto badge = ui::ImageView::create(graphics::Image::named("icon_author"));
    badge->setFrame({45, 40, 20, 20});
    badge->layer()->setCornerRadius(10);
    badge->layer()->setMasksToBounds(true);
    content->addSubview(badge);
  }

  // An empty index is stored back as "0" before the test below, which would otherwise take it for
  // pinned.
  if (model.top_index.empty()) model.top_index = "0";
  const bool pinned = model.top_index != "0";
  ui::Rect pinFrame{70, 12, pinned ? 27.0 : 0.0, 14};
  if (pinned) {
    auto pin = kpCommentRowLabel(pinFrame, "置顶", "ffffff", 9);
    pin->setBackgroundColor(kpCommentRowColor("ff7d6f"));
    pin->setTextAlignment(graphics::TextAlignment::center);
    pin->layer()->setCornerRadius(1.5);
    pin->layer()->setMasksToBounds(true);
    content->addSubview(pin);
  }

  // A pinned row starts the name at 70 + 27 + 3 = 100, any other at 70, because the unused pin
  // frame has no width.
  const double nameX = pinFrame.maxX() + (pinned ? 3 : 0);
  // The cap keeps a long name from pushing the badges off to the right: on a 375 wide screen it
  // stops at 165.
  const double nameWidth = std::min(kpCommentRowTextWidth(model.username, 13), width - 210);
  auto name = kpCommentRowLabel({nameX, 10, nameWidth, 20}, model.username, "5b5a5a", 13);
  content->addSubview(name);

  const std::string level = foundation::stringValue(model.user_lv_title, "exp_lv_id");
  const bool hasLevel = foundation::intValue(foundation::Value(level)) != 0;
  auto levelBadge = ui::ImageView::create(graphics::Image::named("icon_level_" + level));
  // Without a level the badge is still placed, with no width, because the title badge takes its
  // position from this right edge.
  levelBadge->setFrame({name->frame().maxX() + 3, 12, hasLevel ? 41.0 : 0.0, 15});
  content->addSubview(levelBadge);

  const std::string title = foundation::stringValue(model.user_title, "cur_title");
  if (!FatherViewController::isBlankString(title)) {
    const std::string shown = " " + title + " ";
    auto titleBadge = kpCommentRowLabel(
        {levelBadge->frame().maxX() + 3, 12, kpCommentRowTextWidth(shown, 12) + 6, 15}, shown, "00b7ee", 12);
    titleBadge->layer()->setBorderWidth(1);
    titleBadge->layer()->setBorderColor(kpCommentRowColor("00b7ee"));
    titleBadge->layer()->setCornerRadius(7);
    content->addSubview(titleBadge);
  }

  auto date = kpCommentRowLabel({70, name->frame().maxY() - 3, 110, name->frame().height()},
                                NSDateUility::commentDateWithTimestamp(foundation::Value(model.creat_at)), "5c5c5c",
                                10);
  date->setTextAlignment(graphics::TextAlignment::left);
  content->addSubview(date);

  const double textWidth = KPCommentListRow::textWidth();
  auto faceObject = SelectFaceString::getFacingCacheObject(model.content, textWidth);
  // The cell is handed the same laid-out text that sizes the bubble. When there is none, the text
  // height is 0 and the bubble keeps just its 30 for the counters.
  cell.setMainCommentCacheObject(faceObject);
  const double textHeight = faceObject ? faceObject->height() : 0;
  auto bubble = ui::View::create();
  bubble->setFrame({66, 50, width - 66 - 15, textHeight + 30});
  bubble->setBackgroundColor(kpCommentRowColor("eeeeee"));
  bubble->layer()->setCornerRadius(3);
  bubble->layer()->setMasksToBounds(true);
  content->addSubview(bubble);

  auto text = ui::RichTextLabel::create({10, 5, textWidth, textHeight});
  if (faceObject) {
    // The grey goes on a local string, not on the object the cell was given.
    graphics::AttributedString coloured = faceObject->attr;
    graphics::TextAttributes grey;
    grey.foregroundColor = kpCommentRowColor("666666");
    coloured.addAttributes(coloured.fullRange(), grey);
    text->setAttributedText(coloured);
  }
  // Lets a tap on the text count as a tap on the row.
  text->setUserInteractionEnabled(false);
  text->setBackgroundColor(graphics::Color::clear());
  bubble->addSubview(text);

  const ui::Rect bubbleBounds = bubble->bounds();
  auto praise = ui::Button::create(ui::ButtonType::custom);
  praise->setImage(graphics::Image::named("iconTM_praise_n"), ui::ControlState::normal);
  praise->setImage(graphics::Image::named("iconTM_praise_h"), ui::ControlState::selected);
  praise->setImage(graphics::Image::named("iconTM_praise_h"), ui::ControlState::selected | ui::ControlState::highlighted);
  praise->setImageEdgeInsets({0, -10, 0, 0});
  praise->setTitleColor(kpCommentRowColor("999999"));
  praise->titleLabel()->setFont(graphics::Font::systemFont(9));
  praise->setTitle(foundation::intValue(foundation::Value(model.support)) >= 1 ? model.support : "0");
  praise->setSelected(foundation::intValue(foundation::Value(model.is_praise)) > 0);
  praise->sizeToFit();
  const ui::Rect praiseSize = praise->frame();
  // The size is known only after sizeToFit, so the button is placed from its right edge. Its
  // centre lies 15 above the bubble's bottom, the middle of the 30 strip under the text.
  praise->setFrame({bubbleBounds.maxX() - 12 - praiseSize.width(), bubbleBounds.maxY() - 15 - praiseSize.height() / 2,
                    praiseSize.width(), praiseSize.height()});
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*praise, 5, 10, 5, 10);
  // This is the row's number at build time; it does not follow the comment if rows are later
  // inserted or removed.
  praise->userInfo() = foundation::Value{{"indexPath", row}};
  // The callback is captured by value because the button can outlive the actions reference; an
  // empty one makes the tap do nothing.
  praise->addTarget(ui::ControlEvents::touchUpInside, [praiseAction = actions.praise](ui::Control& sender) {
    if (praiseAction) praiseAction(static_cast<ui::Button&>(sender));
  });
  bubble->addSubview(praise);

  auto replies = ui::Button::create(ui::ButtonType::custom);
  replies->setImage(graphics::Image::named("iconTM_homePage_comments"));
  replies->setImageEdgeInsets({0, -10, 0, 0});
  replies->setTitleColor(kpCommentRowColor("999999"));
  replies->titleLabel()->setFont(graphics::Font::systemFont(9));
  replies->setTitle(foundation::intValue(foundation::Value(model.reply_count)) >= 1 ? model.reply_count : "0");
  replies->setUserInteractionEnabled(false);
  replies->sizeToFit();
  const ui::Rect repliesSize = replies->frame();
  // Placed from the praise button's frame, so it has to come after it. The gap of 20 also takes up
  // the praise button's later growth to the left.
  replies->setFrame({praise->frame().minX() - 20 - repliesSize.width(),
                     praise->frame().midY() - repliesSize.height() / 2, repliesSize.width(), repliesSize.height()});
  bubble->addSubview(replies);

  auto action = ui::Button::create(ui::ButtonType::custom);
  action->setFrame({width - 45, name->frame().minY() + 5, 30, 12});
  action->setBackgroundColor(graphics::Color::clear());
  action->setTitleColor(kpCommentRowColor("bbbbbb"));
  action->titleLabel()->setFont(graphics::Font::systemFont(9));
  action->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::right);
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*action, 20, 30, 5, 15);
  // The ids are compared as text. An own comment offers delete and carries the user id too; any
  // other offers report with the comment id alone. The tag tells the shared callback which of the
  // two was tapped.
  if (model.userid == ownUserid) {
    action->setTag(kDeleteTag);
    action->setTitle("删除");
    action->userInfo() = foundation::Value{{"commentid", model.ID}, {"userid", ownUserid}};
  } else {
    action->setTag(kReportTag);
    action->setTitle("举报");
    action->userInfo() = foundation::Value{{"commentid", model.ID}};
  }
  action->addTarget(ui::ControlEvents::touchUpInside, [deleteOrReport = actions.deleteOrReport](ui::Control& sender) {
    if (deleteOrReport) deleteOrReport(static_cast<ui::Button&>(sender));
  });
  content->addSubview(action);
  content->bringSubviewToFront(action);
}
