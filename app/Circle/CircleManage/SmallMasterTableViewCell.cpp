/*
 * Draws one application as a timeline row: the time, the framed avatar with a line above and below
 * it, and a white card with name, reason and two buttons. The views are built once in create;
 * setModel then fills them for each application and asks for a layout, and layoutSubviews places
 * them from the cell's size. The row's height is worked out separately, before any cell is laid
 * out, so its sums and those in layoutSubviews must change together. Taps are passed to the
 * delegate with the current model.
 */
#include "app/Circle/CircleManage/SmallMasterTableViewCell.h"

#include <algorithm>
#include <limits>

#include "app/Circle/CircleManage/MemberManageTable.h"
#include "app/Circle/CircleManage/SmallMasterDelegate.h"
#include "app/Circle/CircleManage/SmallMasterModel.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// The frame picture around the avatar: a 30 point avatar centred in it leaves 8.5 points on each
// side.
constexpr double kFrameSide = 47;
constexpr double kAvatarSide = 30;
constexpr double kCardButtonWidth = 70;
constexpr double kCardButtonHeight = 30;
constexpr double kNameHeight = 16;

double screenWidth() { return ui::Screen::mainScreen().bounds().width(); }
double cardWidth() { return 0.81 * screenWidth() - 35; }
// The width for measuring the reason. On a 375 point wide screen the card is 268.75 and this is
// 232.75, while the label itself gets 236.75. The label being 4 points wider, its text should not
// need more lines than were measured.
double reasonWidth() { return 0.81 * screenWidth() - 71; }

graphics::Color hex(const char* text) { return UIColorUtilitys::changeColorToRGB(text); }

}  // namespace

std::shared_ptr<SmallMasterTableViewCell> SmallMasterTableViewCell::create(ui::TableViewCellStyle style,
                                                                           std::string reuseIdentifier) {
  auto cell = std::shared_ptr<SmallMasterTableViewCell>(new SmallMasterTableViewCell(style, std::move(reuseIdentifier)));
  // Not called from the constructor, because it uses shared_from_this, which works only once a
  // shared_ptr owns the cell.
  cell->initializeUI();
  return cell;
}

SmallMasterTableViewCell::SmallMasterTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

double SmallMasterTableViewCell::getCellHeightWithModel(const SmallMasterModel& model) {
  // The 47 is the 12 points above the card and the 35 below it. The 95 is what the card needs
  // besides the reason: 40 down to the reason's top, a 13 point gap, the 30 point buttons and 12
  // under them. A reason 32 points high gives a row of 174 and a card of 127.
  return MemberManageTable::textHeight(model.content, 13, reasonWidth()) + 95 + 47;
}

// Puts the day over the time: "03-05 14:20" becomes "03-05", a line break and "14:20". A text
// without a space is shown on both lines.
std::string SmallMasterTableViewCell::timeText(const std::string& createtime) {
  const auto seconds = foundation::integerValue(foundation::Value(createtime));
  const std::string text = NSDateUility::serverTimeString(static_cast<double>(seconds), "MM-dd HH:mm");
  const std::size_t space = text.find(' ');
  if (space == std::string::npos) return text + "\n" + text;
  return text.substr(0, space) + "\n" + text.substr(text.rfind(' ') + 1);
}

void SmallMasterTableViewCell::initializeUI() {
  setBackgroundColor(hex("efefef"));
  contentView()->setBackgroundColor(hex("efefef"));
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  auto content = contentView();

  _whiteBackgroundView = ui::View::create();
  _whiteBackgroundView->setBackgroundColor(graphics::Color::whiteColor());
  _whiteBackgroundView->layer()->setBorderWidth(0.5);
  _whiteBackgroundView->layer()->setBorderColor(hex("dfdfdf"));
  _whiteBackgroundView->layer()->setCornerRadius(6);
  content->addSubview(_whiteBackgroundView);

  _topVerticalLineView = ui::View::create();
  _topVerticalLineView->setBackgroundColor(hex("e0e0e0"));
  content->addSubview(_topVerticalLineView);
  _bottomVerticalLineView = ui::View::create();
  _bottomVerticalLineView->setBackgroundColor(hex("e0e0e0"));
  content->addSubview(_bottomVerticalLineView);

  // Added before the avatar, so that the avatar is drawn on top of it.
  _thumbView = ui::ImageView::create();
  _thumbView->setImage(graphics::Image::named("icon_circle_avatar"));
  content->addSubview(_thumbView);
  _thumbImageView = ui::ImageView::create();
  _thumbImageView->setBackgroundColor(hex("ffc107"));
  _thumbImageView->layer()->setCornerRadius(kAvatarSide / 2);
  // The corner radius of half the side makes a circle, but the picture is cut to it only with
  // clipping on.
  _thumbImageView->setClipsToBounds(true);
  // As in UIKit, an image view ignores touches by default, and the tap recognizer would get none.
  _thumbImageView->setUserInteractionEnabled(true);
  // The cell owns the views that hold these closures, so a strong pointer in them would keep the
  // cell alive for good.
  const std::weak_ptr<SmallMasterTableViewCell> weak = std::static_pointer_cast<SmallMasterTableViewCell>(shared_from_this());
  _thumbImageView->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
    if (auto cell = weak.lock()) cell->thumbTapped();
  }));
  content->addSubview(_thumbImageView);

  _timeLabel = ui::Label::create();
  _timeLabel->setTextColor(hex("999999"));
  _timeLabel->setFont(graphics::Font::systemFont(9));
  _timeLabel->setTextAlignment(graphics::TextAlignment::center);
  // Two lines, to match the break that timeText puts in.
  _timeLabel->setNumberOfLines(2);
  content->addSubview(_timeLabel);

  _nameLabel = ui::Label::create();
  _nameLabel->setTextColor(hex("333333"));
  _nameLabel->setFont(graphics::Font::systemFont(13));
  _nameLabel->setNumberOfLines(1);
  _whiteBackgroundView->addSubview(_nameLabel);
  _reasonLabel = ui::Label::create();
  _reasonLabel->setTextColor(hex("666666"));
  _reasonLabel->setFont(graphics::Font::systemFont(13));
  // Zero lifts the limit on lines, so the whole reason is shown at the height measured for it.
  _reasonLabel->setNumberOfLines(0);
  _whiteBackgroundView->addSubview(_reasonLabel);

  _agreeButton = makeDecisionButton("通过", "icon_circle_apply_agree");
  _agreeButton->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto cell = weak.lock()) cell->agreeTapped();
  });
  _refuseButton = makeDecisionButton("拒绝", "icon_circle_apply_refuse");
  _refuseButton->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto cell = weak.lock()) cell->refuseTapped();
  });
}

// Puts the button on the card itself, so the caller only adds the target; its frame comes from
// layoutSubviews and its identifier from setModel.
std::shared_ptr<ui::Button> SmallMasterTableViewCell::makeDecisionButton(const std::string& title,
                                                                         const std::string& image) {
  auto button = ui::Button::create();
  button->setAdjustsImageWhenHighlighted(false);
  button->setTitle(title);
  button->setTitleColor(hex("333333"));
  button->setImage(graphics::Image::named(image));
  button->titleLabel()->setFont(graphics::Font::systemFont(13));
  button->layer()->setCornerRadius(5);
  button->layer()->setBorderWidth(0.5);
  button->layer()->setBorderColor(hex("dfdfdf"));
  // The picture 4 points to the left, the title 4 points to the right.
  button->setTitleEdgeInsets({0, 4, 0, -4});
  button->setImageEdgeInsets({0, -4, 0, 4});
  _whiteBackgroundView->addSubview(button);
  return button;
}

void SmallMasterTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const ui::Rect bounds = contentView()->bounds();
  const double width = cardWidth();
  // The card is set 12 points from the right edge and the rest is placed leftwards from it. In a
  // cell of 375 by 174 it starts at x 94.25 and is 127 high. The height is held at zero or more
  // for a cell laid out while still too low.
  const ui::Rect card{bounds.width() - 12 - width, 12, width, std::max(0.0, bounds.height() - 12 - 35)};
  _whiteBackgroundView->setFrame(card);

  const ui::Rect frame{card.x() - 8 - kFrameSide, card.y() + 8, kFrameSide, kFrameSide};
  _thumbView->setFrame(frame);
  const ui::Rect avatar{frame.midX() - kAvatarSide / 2, frame.midY() - kAvatarSide / 2, kAvatarSide, kAvatarSide};
  _thumbImageView->setFrame(avatar);
  // From 6 points off the left edge to 4 points before the avatar: with the avatar at x 47.75 that
  // leaves 37.75.
  const double timeWidth = std::max(0.0, avatar.x() - 4 - 6);
  const double timeHeight = _timeLabel->sizeThatFits({timeWidth, 0}).height;
  _timeLabel->setFrame({6, frame.midY() - timeHeight / 2, timeWidth, timeHeight});
  // Both lines stop 3 points short of the frame and reach the row's edge, so the lower line of one
  // row meets the upper line of the next. In a row of 174 they run from 0 to 17 and from 70 to
  // 174.
  _topVerticalLineView->setFrame({frame.midX() - 0.5, 0, 1, std::max(0.0, frame.y() - 3)});
  _bottomVerticalLineView->setFrame(
      {frame.midX() - 0.5, frame.maxY() + 3, 1, std::max(0.0, bounds.height() - frame.maxY() - 3)});

  _nameLabel->setFrame({16, 12, std::max(0.0, card.width() - 32), kNameHeight});
  // Measured with the same font size and width as in getCellHeightWithModel; otherwise the reason
  // could run into the buttons.
  const double reasonHeight = _model ? MemberManageTable::textHeight(_model->content, 13, reasonWidth()) : 0;
  _reasonLabel->setFrame({16, 12 + kNameHeight + 12, std::max(0.0, card.width() - 32), reasonHeight});
  // Both buttons hang from the card's bottom edge, so they move down as the reason grows.
  _agreeButton->setFrame({26, card.height() - 12 - kCardButtonHeight, kCardButtonWidth, kCardButtonHeight});
  _refuseButton->setFrame(
      {card.width() - 26 - kCardButtonWidth, card.height() - 12 - kCardButtonHeight, kCardButtonWidth,
       kCardButtonHeight});
}

void SmallMasterTableViewCell::setModel(const std::shared_ptr<SmallMasterModel>& model) {
  _model = model;
  // A null model leaves the old texts showing, but the taps check _model and then do nothing.
  if (!model) return;
  // The identifiers carry the application's id and not its row, so they stay with the application
  // when rows above are removed.
  const std::string suffix = "." + model->idStr;
  _thumbImageView->setAccessibilityIdentifier("applicationAvatar" + suffix);
  _agreeButton->setAccessibilityIdentifier("applicationAgreeButton" + suffix);
  _refuseButton->setAccessibilityIdentifier("applicationRefuseButton" + suffix);
  _timeLabel->setText(timeText(model->createtime));
  UIImageViewWebImageClip::setImageWithURLStr(*_thumbImageView, model->head, graphics::Image::named("icon_mine_avatar"),
                                              kAvatarSide / 2, 0, hex("d5d4d7"), {kAvatarSide, kAvatarSide});
  _nameLabel->setText(model->nickname);
  _reasonLabel->setText(model->content);
  // A reused cell may keep its size and get no layout by itself, yet the new reason can have
  // another height.
  setNeedsLayout();
}

// Like the two below, does nothing if the screen is gone or no model is set. The locked pointer
// keeps the screen alive during the call.
void SmallMasterTableViewCell::thumbTapped() {
  auto listener = delegate.lock();
  if (listener && _model) listener->smallMasterDidClickedThumbImageViewWithModel(_model);
}

void SmallMasterTableViewCell::agreeTapped() {
  auto listener = delegate.lock();
  if (listener && _model) listener->smallMasterDidClickedAgreeButtonWithModel(_model);
}

void SmallMasterTableViewCell::refuseTapped() {
  auto listener = delegate.lock();
  if (listener && _model) listener->smallMasterDidClickedRefuseButtonWithModel(_model);
}
