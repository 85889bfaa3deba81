/*
 * Builds, fills and places the views of one comment. make creates them and hands them to their
 * hosts, the show methods put in texts, pictures and states, and layout works out the frames.
 * layout reads its sizes back from the views, so it has to run again after a show method has
 * changed a text or a height. The struct holds shared pointers, which is why its const methods can
 * still change the views.
 */
#include "app/Shared/CommentKit/TMComments/TMCommentRowViews.h"

#include <algorithm>
#include <limits>

#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kRowViewsTagWidth = 27;
constexpr double kRowViewsTagHeight = 14;
constexpr double kRowViewsLevelWidth = 30;
constexpr double kRowViewsLevelHeight = 15;
constexpr double kRowViewsBadgeHeight = 15;
constexpr double kRowViewsSmallGap = 6;

std::shared_ptr<ui::Label> rowViewsLabel(double fontSize, const char* colour) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(UIColorUtilitys::changeColorToRGB(colour));
  label->setTextAlignment(graphics::TextAlignment::left);
  return label;
}

std::shared_ptr<ui::Button> rowViewsCountButton(const char* imageName) {
  auto button = ui::Button::create();
  button->setImage(graphics::Image::named(imageName));
  button->setImageEdgeInsets({0, -10, 0, 0});
  button->titleLabel()->setFont(graphics::Font::systemFont(9));
  button->setTitleColor(UIColorUtilitys::changeColorToRGB("999999"));
  button->setTitle(std::string("0"));
  return button;
}

// The view's natural size, at least one line high.
ui::Size rowViewsFitSize(ui::View& view) {
  constexpr double kUnbounded = std::numeric_limits<double>::max();
  return view.sizeThatFits({kUnbounded, kUnbounded});
}

}  // namespace

TMCommentRowViews TMCommentRowViews::make(ui::View& content, ui::View& pinnedHost) {
  TMCommentRowViews views;
  // This frame is the anchor of the whole row: layout reads it and never sets it. It spans 12 to
  // 42 in both directions, so what stands beside it starts at 52.
  views.headImageView = ui::ImageView::create(ui::Rect{kMargin, kMargin, kAvatarSide, kAvatarSide});
  views.headImageView->setUserInteractionEnabled(true);
  views.headImageView->setImage(graphics::Image::named("icon_mine_avatar"));

  views.nameLabel = rowViewsLabel(13, "3333333");

  views.topLabel = rowViewsLabel(9, "ffffff");
  views.topLabel->setText("置顶");
  views.topLabel->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ff7d6f"));
  views.topLabel->setTextAlignment(graphics::TextAlignment::center);
  views.topLabel->layer()->setCornerRadius(1.5);
  views.topLabel->setClipsToBounds(true);

  views.levelImageView = ui::ImageView::create(ui::Rect{0, 0, kRowViewsLevelWidth, kRowViewsLevelHeight});
  views.levelImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  views.levelImageView->setClipsToBounds(true);

  views.appellationLabel = rowViewsLabel(11, "00b7ee");
  views.appellationLabel->setTextAlignment(graphics::TextAlignment::center);
  views.appellationLabel->layer()->setBorderWidth(1);
  views.appellationLabel->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("00b7ee"));
  views.appellationLabel->layer()->setCornerRadius(7);

  views.timeLabel = rowViewsLabel(10, "bbbbbb");
  views.contentLabel = ui::RichTextLabel::create();
  views.contentLabel->setTextVerticalAlignment(ui::TextVerticalAlignment::top);
  views.fromLabel = rowViewsLabel(10, "bbbbbb");

  views.praiseBtn = rowViewsCountButton("iconTM_praise_n");
  const auto praised = graphics::Image::named("iconTM_praise_h");
  views.praiseBtn->setImage(praised, ui::ControlState::selected);
  // The combined state is set on its own, so that a praised button keeps the praised picture while
  // it is pressed.
  views.praiseBtn->setImage(praised, ui::ControlState::selected | ui::ControlState::highlighted);
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*views.praiseBtn, 5, 5, 5, 10);

  views.commentNumBtn = rowViewsCountButton("iconTM_homePage_comments");

  views.reportOrDeleteBtn = ui::Button::create();
  views.reportOrDeleteBtn->titleLabel()->setFont(graphics::Font::systemFont(9));
  views.reportOrDeleteBtn->setTitleColor(UIColorUtilitys::changeColorToRGB("bbbbbb"));
  views.reportOrDeleteBtn->setTitle(std::string("举报"));
  // Selected stands for the user's own comment. showPerson sets that state, the title follows it,
  // and the row's tap handler reads it to choose between deleting and reporting.
  views.reportOrDeleteBtn->setTitle(std::string("删除"), ui::ControlState::selected);
  views.reportOrDeleteBtn->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::right);
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*views.reportOrDeleteBtn, 5, 10, 5, 10);

  views.lineView = UIViewLineView::createLineViewWithXYWidth(0, 0, ui::Screen::mainScreen().bounds().width());

  // The time goes under the name: its line box reaches up into the name's
  // lowest strokes, and an opaque background there would cut them.
  for (const auto& view : {std::static_pointer_cast<ui::View>(views.headImageView),
                           std::static_pointer_cast<ui::View>(views.timeLabel),
                           std::static_pointer_cast<ui::View>(views.nameLabel),
                           std::static_pointer_cast<ui::View>(views.levelImageView),
                           std::static_pointer_cast<ui::View>(views.appellationLabel),
                           std::static_pointer_cast<ui::View>(views.contentLabel),
                           std::static_pointer_cast<ui::View>(views.fromLabel),
                           std::static_pointer_cast<ui::View>(views.praiseBtn),
                           std::static_pointer_cast<ui::View>(views.commentNumBtn),
                           std::static_pointer_cast<ui::View>(views.reportOrDeleteBtn), views.lineView}) {
    content.addSubview(view);
  }
  // layout places this mark with coordinates taken from the avatar, so the two hosts need to share
  // the same origin.
  pinnedHost.addSubview(views.topLabel);
  return views;
}

// The order of the steps matters, because most frames are computed from ones set just before:
// mark, name, level and badge along the first line, then text, city, praise and reply count. The
// badge's width and the text's height are kept as found, since showPerson and showText decide
// them.
void TMCommentRowViews::layout(double width, double nameGapAfterTag) const {
  const ui::Rect avatar = headImageView->frame();
  const double afterAvatar = avatar.maxX() + kAvatarTextGap;

  topLabel->setFrame({afterAvatar, avatar.y(), kRowViewsTagWidth, kRowViewsTagHeight});
  // With a gap of 6 the name starts at 52 + 27 + 6 = 85 beside a visible mark, and at 52 when the
  // mark is hidden.
  const double nameLeft = topLabel->isHidden() ? afterAvatar : topLabel->frame().maxX() + nameGapAfterTag;
  const ui::Size nameSize = rowViewsFitSize(*nameLabel);
  // An empty name still gets a full line of height, so the level, the badge and the action button
  // have a steady middle to line up with.
  const double nameHeight = std::max(nameSize.height, nameLabel->font().lineHeight());
  nameLabel->setFrame({nameLeft, avatar.y(), nameSize.width, nameHeight});
  const double nameMidY = nameLabel->frame().midY();

  const double timeHeight = timeLabel->font().lineHeight();
  // The time stands on the avatar's lower edge. The lower bound of 0 matters for a row that has no
  // size yet: a width of 0 would give 0 - 52 - 12 = -64.
  timeLabel->setFrame({afterAvatar, avatar.maxY() - timeHeight, std::max(0.0, width - afterAvatar - kMargin), timeHeight});

  // This room is kept even when there is no level picture, so the badge starts 6 + 30 + 6 = 42 to
  // the right of the name in either case.
  levelImageView->setFrame({nameLabel->frame().maxX() + kRowViewsSmallGap, nameMidY - kRowViewsLevelHeight / 2,
                            kRowViewsLevelWidth, kRowViewsLevelHeight});
  const double badgeWidth = appellationLabel->frame().width();
  appellationLabel->setFrame({levelImageView->frame().maxX() + kRowViewsSmallGap, nameMidY - kRowViewsBadgeHeight / 2,
                              badgeWidth, kRowViewsBadgeHeight});

  const ui::Size actionSize = rowViewsFitSize(*reportOrDeleteBtn);
  reportOrDeleteBtn->setFrame(
      {width - kMargin - actionSize.width, nameMidY - actionSize.height / 2, actionSize.width, actionSize.height});

  const double textTop = avatar.maxY() + kAvatarTextGap;
  // The height is the one showText left here, and what follows hangs from it: a text 40 high ends
  // at 52 + 40 = 92, and the city starts at 103.
  contentLabel->setFrame({kMargin, textTop, std::max(0.0, width - 2 * kMargin), contentLabel->frame().height()});

  const double fromHeight = fromLabel->font().lineHeight();
  // The city gets a fixed width of 15 line heights instead of a measured one.
  fromLabel->setFrame({avatar.x(), contentLabel->frame().maxY() + kTextFromGap, 15 * fromHeight, fromHeight});

  const ui::Size praiseSize = rowViewsFitSize(*praiseBtn);
  // Both counters are placed from the right edge inwards. A praise count that grows from 9 to 10
  // can widen its button and push the reply count left, so a new title calls for a new layout.
  praiseBtn->setFrame({width - kMargin - praiseSize.width, fromLabel->frame().maxY() - praiseSize.height,
                       praiseSize.width, praiseSize.height});
  const ui::Size countSize = rowViewsFitSize(*commentNumBtn);
  commentNumBtn->setFrame({praiseBtn->frame().x() - 20 - countSize.width, praiseBtn->frame().maxY() - countSize.height,
                           countSize.width, countSize.height});
}

// Fills everything that depends on the writer and stores the ids in the views' userInfo, where the
// tap handlers find them. Run layout afterwards, as the name and the badge may have changed width.
void TMCommentRowViews::showPerson(const Person& person) const {
  UIImageViewWebImageClip::setImageWithURLStr(*headImageView, person.head, graphics::Image::named("icon_mine_avatar"),
                                              kAvatarSide / 2, 0, std::nullopt, {kAvatarSide, kAvatarSide});
  headImageView->userInfo() = foundation::Value{{"userid", person.userid}};
  headImageView->setAccessibilityIdentifier("commentAvatar." + person.commentid);
  nameLabel->setText(person.username);
  timeLabel->setText(person.timeText);

  const std::string level = foundation::stringValue(person.user_lv_title, "exp_lv_id");
  // Without a level the picture is cleared, or a reused row would keep the one of the comment it
  // showed before. Level "3" picks "icon_level_3".
  levelImageView->setImage(level.empty() ? nullptr : graphics::Image::named("icon_level_" + level));

  reportOrDeleteBtn->setSelected(isOwn(person.userid));
  reportOrDeleteBtn->userInfo() = foundation::Value{{"commentid", person.commentid}};

  topLabel->setHidden(integerValue(person.top_index) < 1);

  const std::string title = foundation::stringValue(person.user_title, "cur_title");
  appellationLabel->setHidden(title.empty());
  appellationLabel->setText(title);
  // The text has to be set before it is measured. The extra 5 keeps the centred title off the
  // border, so a title 40 wide gets a badge of 45. layout later takes the width from this frame.
  const double badgeWidth = title.empty() ? 0 : rowViewsFitSize(*appellationLabel).width + 5;
  appellationLabel->setFrame({appellationLabel->frame().x(), appellationLabel->frame().y(), badgeWidth,
                              kRowViewsBadgeHeight});
}

void TMCommentRowViews::showCounts(const std::string& reply_count, const std::string& support,
                                   const std::string& is_praise) const {
  commentNumBtn->setTitle(countTitle(reply_count));
  praiseBtn->setTitle(countTitle(support));
  // A value of 1 or more reads as praised; "0" and an empty text read as not praised.
  praiseBtn->setSelected(integerValue(is_praise) >= 1);
}

// Keeps the label's position and width and changes only its height, so layout has to run before it
// to set the width and after it to move what stands below. The text layout is built from the
// object's text as it is now, so colours and fonts have to be set first.
void TMCommentRowViews::showText(FacingCacheObject& object, double wrapWidth) const {
  const ui::Rect frame = contentLabel->frame();
  contentLabel->setFrame({frame.x(), frame.y(), frame.width(), object.height()});
  contentLabel->setTextLayout(graphics::TextLayout::create(object.attr, wrapWidth), object.attr);
}

// Changes the text held by the object itself and not a copy for one view, so the colour stays with
// the object.
void TMCommentRowViews::colourText(FacingCacheObject& object, const std::string& colour, bool withFont) {
  const auto range = object.attr.fullRange();
  if (withFont) object.attr.setFont(range, graphics::Font::systemFont(12));
  object.attr.setForegroundColor(range, UIColorUtilitys::changeColorToRGB(colour));
}

std::string TMCommentRowViews::countTitle(const std::string& count) {
  // The text is handed back as it came and not rebuilt from the number: "12" stays "12", while
  // "-3" and an empty text become "0".
  return integerValue(count) >= 1 ? count : std::string("0");
}

long TMCommentRowViews::integerValue(const std::string& text) {
  return static_cast<long>(foundation::intValue(foundation::Value(text)));
}

// The ids are compared as texts, so "7" and "07" would count as two users.
bool TMCommentRowViews::isOwn(const std::string& userid) { return userid == UserManager::userid(); }
