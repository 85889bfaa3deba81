/*
 * Builds and lays out a report row: a time, ring and avatar on a vertical line at the left, and a
 * white card at the right. A subclass calls initializeUI first, then addCardButton for its own
 * buttons; setModel and layout dereference the views made there. setModel fills in a record and
 * asks for layout, and makeConstraints computes the frames by hand, ending in the subclass's
 * layoutCardButtons. getCellHeightWithModel predicts the row's height without a cell, so its
 * numbers must stay in step with those in makeConstraints.
 */
#include "app/Circle/CircleManage/ViewControllers/CircleReportCardCell.h"

#include <algorithm>

#include "app/Circle/CircleManage/CircleReportListModel.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr double kRingSize = 47;
constexpr double kAvatarSize = 30;
constexpr double kTypeMarkSize = 15;
// Shared by the measuring label and _reasonLabel; if the two fonts differed, the measured heights
// would no longer fit the text shown.
constexpr double kTextFontSize = 13;
// Everything of a row but its text: card margins, name, gaps and buttons.
constexpr double kFixedHeight = 142;

// The card's width follows from the screen, not the row: a screen 375 wide gives 0.81 * 375 - 35 =
// 268.75.
double cardWidth(double screenWidth) { return 0.81 * screenWidth - 35; }

}  // namespace

CircleReportCardCell::CircleReportCardCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, reuseIdentifier) {}

// A text of height T gives a row of T + 142 and, less the margins of 12 and 35, a card of T + 95.
// The text ends at 40 + T and the buttons start at T + 53, which leaves a gap of 13. Changing a
// margin, the name's height or the button's height means changing kFixedHeight too.
double CircleReportCardCell::getCellHeightWithModel(const CircleReportListModel& model) {
  // One measuring label for every row.
  static auto* measuring = new std::shared_ptr<ui::Label>(ui::Label::create());
  ui::Label& label = **measuring;
  label.setFont(graphics::Font::systemFont(kTextFontSize));
  label.setNumberOfLines(0);
  label.setText(model.past_content);
  // This is 4 less than the label's real width, which is cardWidth less 32: on a screen 375 wide,
  // 232.75 against 236.75. Text can wrap a little earlier here than on the card, so the estimate
  // leans towards a taller row.
  const double width = 0.81 * ui::Screen::mainScreen().bounds().width() - 71;
  // An empty text counts as 0 rather than as whatever the label reports for it, so such a row is
  // exactly kFixedHeight.
  const double text = model.past_content.empty() ? 0 : label.sizeThatFits({width, 0}).height;
  return text + kFixedHeight;
}

// Turns the first space into a line break, so "05-06 14:30" becomes two lines for the two-line
// _timeLabel. A text without a space comes back unchanged.
std::string CircleReportCardCell::timeText(const std::string& seconds) {
  const double time = static_cast<double>(foundation::integerValue(foundation::Value(seconds)));
  const std::string text = NSDateUility::serverTimeString(time, "MM-dd HH:mm");
  const auto space = text.find(' ');
  if (space == std::string::npos) return text;
  return text.substr(0, space) + "\n" + text.substr(space + 1);
}

// Must run once the cell is owned by a shared_ptr, not in the constructor: there weak_from_this()
// is still empty, and the tap handlers below are guarded with it.
void CircleReportCardCell::initializeUI() {
  setBackgroundColor(UIColorUtilitys::changeColorToRGB("efefef"));
  contentView()->setBackgroundColor(UIColorUtilitys::changeColorToRGB("efefef"));
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  const auto view = contentView();
  const graphics::Color lineColor = UIColorUtilitys::changeColorToRGB("e0e0e0");

  _topVerticalLineView = ui::View::create();
  _topVerticalLineView->setBackgroundColor(lineColor);
  view->addSubview(_topVerticalLineView);
  _bottomVerticalLineView = ui::View::create();
  _bottomVerticalLineView->setBackgroundColor(lineColor);
  view->addSubview(_bottomVerticalLineView);

  _timeLabel = ui::Label::create();
  _timeLabel->setFont(graphics::Font::systemFont(9));
  _timeLabel->setTextColor(UIColorUtilitys::changeColorToRGB("999999"));
  _timeLabel->setTextAlignment(graphics::TextAlignment::center);
  _timeLabel->setNumberOfLines(2);
  view->addSubview(_timeLabel);

  // The ring goes in before the avatar so that the avatar is drawn on top of it. Only the avatar,
  // 30 wide, has the tap handler, not the ring of 47.
  _thumbView = ui::ImageView::create(graphics::Image::named("icon_circle_avatar"));
  view->addSubview(_thumbView);
  _thumbImageView = ui::ImageView::create(ui::Rect{0, 0, kAvatarSize, kAvatarSize});
  _thumbImageView->layer()->setCornerRadius(kAvatarSize / 2);
  _thumbImageView->setClipsToBounds(true);
  _thumbImageView->setUserInteractionEnabled(true);
  _thumbImageView->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { thumbImageViewDidClick(); })));
  view->addSubview(_thumbImageView);

  _whiteBackgroundView = ui::View::create();
  _whiteBackgroundView->setBackgroundColor(graphics::Color::whiteColor());
  _whiteBackgroundView->layer()->setBorderWidth(0.5);
  _whiteBackgroundView->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  _whiteBackgroundView->layer()->setCornerRadius(6);
  _whiteBackgroundView->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { whiteBackgroundViewDidClick(); })));
  view->addSubview(_whiteBackgroundView);

  _nameLabel = ui::Label::create();
  _nameLabel->setFont(graphics::Font::systemFont(13));
  _nameLabel->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  _whiteBackgroundView->addSubview(_nameLabel);
  _typeImageView = ui::ImageView::create(ui::Rect{0, 0, kTypeMarkSize, kTypeMarkSize});
  _whiteBackgroundView->addSubview(_typeImageView);
  _reasonLabel = ui::Label::create();
  _reasonLabel->setFont(graphics::Font::systemFont(kTextFontSize));
  _reasonLabel->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  _reasonLabel->setNumberOfLines(0);
  _whiteBackgroundView->addSubview(_reasonLabel);
}

// Needs _whiteBackgroundView, so initializeUI comes first. The button is kept with its name in
// _cardButtons because its id can only be completed in setModel, when the record is known; its
// place is set later in layoutCardButtons.
std::shared_ptr<ui::Button> CircleReportCardCell::addCardButton(const std::string& imageName, const std::string& title,
                                                                const std::string& name) {
  auto button = ui::Button::create({0, 0, kButtonWidth, kButtonHeight});
  button->setAdjustsImageWhenHighlighted(false);
  button->setImage(graphics::Image::named(imageName));
  button->setTitle(title);
  button->setTitleColor(UIColorUtilitys::changeColorToRGB("333333"));
  button->titleLabel()->setFont(graphics::Font::systemFont(13));
  button->layer()->setCornerRadius(5);
  button->layer()->setBorderWidth(0.5);
  button->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  // The mirrored insets push the picture 4 to the left and the title 4 to the right, which opens a
  // gap between them without changing the button's size.
  button->setImageEdgeInsets({0, -4, 0, 4});
  button->setTitleEdgeInsets({0, 4, 0, -4});
  _whiteBackgroundView->addSubview(button);
  _cardButtons.emplace_back(button, name);
  return button;
}

// Reads the card's bounds, so the card must already have its frame. With a card 268.75 wide, the
// left button starts at 26 and the right one at 268.75 - 26 - 70 = 172.75.
void CircleReportCardCell::placeAtCardFoot(ui::Button& button, bool leftSide) {
  const ui::Rect card = _whiteBackgroundView->bounds();
  const double x = leftSide ? kButtonInset : card.width() - kButtonInset - kButtonWidth;
  button.setFrame({x, card.height() - 12 - kButtonHeight, kButtonWidth, kButtonHeight});
}

void CircleReportCardCell::setModel(const std::shared_ptr<CircleReportListModel>& model) {
  _model = model;
  // With a null model the views keep what they last showed, while model() returns null, so a
  // handler that passes model() on can hand over null.
  if (!model) return;
  const std::string suffix = "." + model->idStr;
  _thumbImageView->setAccessibilityIdentifier("reportAvatar" + suffix);
  _whiteBackgroundView->setAccessibilityIdentifier("reportCard" + suffix);
  // Reused cells get another record, so the ids are rebuilt here each time, including those of the
  // subclass's buttons.
  for (const auto& [button, name] : _cardButtons) button->setAccessibilityIdentifier(name + suffix);
  _timeLabel->setText(timeText(model->past_time));
  UIImageViewWebImageClip::setImageWithURLStr(*_thumbImageView, model->head, graphics::Image::named("icon_mine_avatar"),
                                              kAvatarSize / 2, 0, UIColorUtilitys::changeColorToRGB("d5d4d7"),
                                              {kAvatarSize, kAvatarSize});
  _nameLabel->setText(model->past_username);
  _reasonLabel->setText(model->past_content);
  // A target_type of 1 gets the comment mark; any other value falls back to the post mark.
  const bool comment = foundation::intValue(foundation::Value(model->target_type)) == 1;
  _typeImageView->setImage(graphics::Image::named(comment ? "icon_circle_commentType" : "icon_circle_postType"));
  // The new text may have another height even when the row's frame stays the same, so layout is
  // asked for explicitly.
  setNeedsLayout();
}

void CircleReportCardCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  makeConstraints();
}

// Places the card first, from the row's right edge; ring, avatar, time and lines are then derived
// from the card. The max calls keep sizes from going negative while the row is still smaller than
// its fixed parts, for example at height 0.
void CircleReportCardCell::makeConstraints() {
  const ui::Rect row = contentView()->bounds();
  const double width = cardWidth(ui::Screen::mainScreen().bounds().width());
  const ui::Rect card{row.width() - 12 - width, 12, width, std::max(0.0, row.height() - 12 - 35)};
  _whiteBackgroundView->setFrame(card);

  // In a row 375 wide the card starts at 94.25, so the ring starts at 39.25 and has its centre at
  // 62.75, where the lines also run.
  const ui::Rect ring{card.x() - 8 - kRingSize, card.y() + 8, kRingSize, kRingSize};
  _thumbView->setFrame(ring);
  _thumbImageView->setFrame({ring.midX() - kAvatarSize / 2, ring.midY() - kAvatarSize / 2, kAvatarSize, kAvatarSize});
  const double timeHeight = 26;
  _timeLabel->setFrame({4, ring.midY() - timeHeight / 2, std::max(0.0, _thumbImageView->frame().x() - 4 - 4), timeHeight});
  // The lines stop 3 short of the ring and otherwise reach the row's edges, so those of
  // neighbouring rows meet. With the ring from 20 to 67, the top line covers 0 to 17 and the
  // bottom one starts at 70.
  _topVerticalLineView->setFrame({ring.midX() - 0.5, 0, 1, std::max(0.0, ring.y() - 3)});
  _bottomVerticalLineView->setFrame({ring.midX() - 0.5, ring.maxY() + 3, 1, std::max(0.0, row.height() - ring.maxY() - 3)});

  const ui::Rect type{card.width() - 16 - kTypeMarkSize, 12, kTypeMarkSize, kTypeMarkSize};
  _typeImageView->setFrame(type);
  const double nameHeight = 16;
  // The name's width ends 6 before the type mark, so a long name cannot run under it.
  _nameLabel->setFrame({16, 12, std::max(0.0, type.x() - 6 - 16), nameHeight});
  const double textWidth = std::max(0.0, card.width() - 16 - 16);
  const double textHeight = _reasonLabel->sizeThatFits({textWidth, 0}).height;
  _reasonLabel->setFrame({16, 12 + nameHeight + 12, textWidth, textHeight});
  // Comes last because placeAtCardFoot reads the card's bounds, set at the top of this method.
  layoutCardButtons();
}
