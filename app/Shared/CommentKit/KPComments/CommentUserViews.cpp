/*
 * Builds, fills and places the views that describe a comment's writer. Both show overloads narrow
 * their record to the same few fields and run one shared filler. layout then works from the texts,
 * label heights and hidden flags the filler left behind, so it has to run again after each show.
 * Whether the author sign is visible is left to the block that owns the views.
 */
#include "app/Shared/CommentKit/KPComments/CommentUserViews.h"

#include <algorithm>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Views/LevelHeaderView.h"
#include "app/Shared/CommentKit/KPComments/AuthorCommentModel.h"
#include "app/Shared/CommentKit/KPComments/CommentText.h"
#include "app/Shared/CommentKit/KPComments/CommentView.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

using foundation::Value;

// The font size has to match the one make gives the label (13 for the name, 12 for the title), or
// the frame would not fit the text.
double commentUserTextWidth(const std::string& text, double fontSize) {
  return graphics::TextMeasure::boundingSize(text, graphics::Font::systemFont(fontSize), {0, 0}).width;
}

// What the views show of one comment, whichever record it comes from.
struct CommentUserShown {
  // These are references into the record, so the struct must not outlive the call that builds it.
  const std::string& head;
  const std::string& username;
  const Value& user_lv_title;
  const Value& user_title;
  const std::string& creat_at;
  const std::string& userid;
  const std::string& commentid;
};

void commentUserShow(const CommentUserViews& views, const CommentUserShown& shown) {
  // Without an avatar address the header gets an empty dictionary, so the ribbon picture is not
  // passed either.
  views.headView->showUIByDataDic(shown.head.empty() ? Value::object()
                                                     : Value{{"headURL", shown.head}, {"levelImage", "icon_level"}});
  views.nameLabel->setText(shown.username);
  // layout keeps the height it finds in this label's frame, so the label is sized whenever its
  // text changes; the same goes for the time.
  views.nameLabel->sizeToFit();

  // The level is read as text for the picture's name and as a number for the test: 3 gives
  // "icon_level_3", 0 clears and hides the view.
  const std::string level = foundation::stringValue(shown.user_lv_title, "exp_lv_id");
  const bool hasLevel = foundation::intValue(shown.user_lv_title, "exp_lv_id") != 0;
  views.levelIV->setImage(hasLevel ? graphics::Image::named("icon_level_" + level) : nullptr);
  views.levelIV->setHidden(!hasLevel);

  const Value* title = foundation::find(shown.user_title, "cur_title");
  const bool hasTitle = !FatherViewController::isBlankString(title ? *title : Value());
  views.chengweiLabel->setHidden(!hasTitle);
  // One blank on each side pads the title inside its border; layout takes both off again before
  // measuring.
  if (hasTitle) views.chengweiLabel->setText(" " + foundation::stringValue(*title) + " ");

  views.createTimeLabel->setText(NSDateUility::commentDateWithTimestamp(Value(shown.creat_at)));
  views.createTimeLabel->sizeToFit();

  const bool own = CommentView::isTheCommentFromMyself(shown.userid);
  views.deleteOrReportButton->setTitle(std::string(own ? "删除" : "举报"));
  // The button carries the comment's id, so a tap handler can pass it on without the record. An
  // empty id leaves the key out.
  views.deleteOrReportButton->userInfo() =
      shown.commentid.empty() ? Value::object() : Value{{"commentid", shown.commentid}};
}

}  // namespace

CommentUserViews CommentUserViews::make() {
  CommentUserViews views;
  views.headView = LevelHeaderView::create({15, 14, 42, 47});
  views.headView->setBackgroundColor(graphics::Color::whiteColor());
  views.headView->setClipsToBounds(true);

  views.authorSignIV = ui::ImageView::create(ui::Rect{45, 40, 20, 20});
  views.authorSignIV->setImage(graphics::Image::named("icon_author"));
  // Half of the 20-point side makes the sign round.
  views.authorSignIV->layer()->setCornerRadius(10);
  views.authorSignIV->setClipsToBounds(true);

  views.nameLabel = CommentText::makeLabel(13, "5b5a5a");
  views.levelIV = ui::ImageView::create(ui::Rect{});

  views.chengweiLabel = CommentText::makeLabel(12, "00b7ee");
  views.chengweiLabel->setText(std::string(" 盟主 "));
  views.chengweiLabel->layer()->setBorderWidth(1);
  views.chengweiLabel->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("00b7ee"));
  views.chengweiLabel->layer()->setCornerRadius(7);

  views.createTimeLabel = CommentText::makeLabel(10, "5c5c5c");

  views.deleteOrReportButton = ui::Button::create();
  views.deleteOrReportButton->setTitleColor(UIColorUtilitys::changeColorToRGB("bbbbbb"));
  views.deleteOrReportButton->titleLabel()->setFont(graphics::Font::systemFont(9));
  views.deleteOrReportButton->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::right);
  // layout makes the button only 30 by 12, so its touch area is widened.
  UIButtonEnlargeEdge::setEnlargeEdge(*views.deleteOrReportButton, 10);
  return views;
}

void CommentUserViews::show(const TMCommentModel& comment) const {
  commentUserShow(*this, {comment.head, comment.username, comment.user_lv_title, comment.user_title, comment.creat_at,
                          comment.userid, comment.ID});
}

void CommentUserViews::show(const AuthorCommentModel& comment) const {
  commentUserShow(*this, {comment.head, comment.username, comment.user_lv_title, comment.user_title, comment.creat_at,
                          comment.userid, comment.ID});
}

void CommentUserViews::layout(double nameLeft, double nameWidthLimit, double width) const {
  // A negative limit counts as 0. With a limit of 145, a name 160 wide is cut to 145 and one 60
  // wide keeps its 60.
  const double nameWidth = std::min(commentUserTextWidth(nameLabel->text(), 13), std::max(0.0, nameWidthLimit));
  const ui::Rect name{nameLeft, 17, nameWidth, nameLabel->frame().height()};
  nameLabel->setFrame(name);

  // A hidden level picture gives up its 41 points, but both gaps of 3 stay: after a name ending at
  // 129 the title starts at 176 with the picture and at 135 without it.
  const ui::Rect level{name.maxX() + 3, name.y(), levelIV->isHidden() ? 0.0 : 41.0, 15};
  levelIV->setFrame(level);
  std::string bareTitle = chengweiLabel->text();
  // The padding blanks are one byte each, so cutting by bytes leaves a multi-byte title whole.
  if (bareTitle.size() >= 2) bareTitle = bareTitle.substr(1, bareTitle.size() - 2);
  chengweiLabel->setFrame({level.maxX() + 3, name.y(), commentUserTextWidth(bareTitle, 12) + 6, 15});

  // The time is aligned with the avatar and not with nameLeft, which moves when a block puts a
  // mark before the name.
  const double timeLeft = headView->frame().maxX() + 9;
  createTimeLabel->setFrame({timeLeft, name.maxY() + 4, 150, createTimeLabel->frame().height()});
  deleteOrReportButton->setFrame({width - 15 - 30, name.maxY() - 12, 30, 12});
}
