/*
 * Draws one comic of the auto-unlock list from its model. The views are made once in build;
 * setAutoUnlockChapterModel then fills them each time the cell is used for a row and asks for a
 * layout, and layoutSubviews places them by the cell's size and the screen's width. The cell does
 * not react to its switch itself but hands it out through mySwitch.
 */
#include "app/My/AutoUnlockChapterCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/My/AutoUnlockChapterModel.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"

namespace {

constexpr double kAUCCSwitchScale = 0.75;
constexpr double kAUCCBadgeWidth = 31;
constexpr double kAUCCBadgeHeight = 15;
constexpr double kAUCCBadgeGap = 9;

double autoUnlockScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }

}  // namespace

std::shared_ptr<AutoUnlockChapterCell> AutoUnlockChapterCell::create() {
  // The constructor is protected, which rules out make_shared; build runs once the cell is owned
  // by a shared_ptr.
  std::shared_ptr<AutoUnlockChapterCell> cell(new AutoUnlockChapterCell());
  cell->build();
  return cell;
}

AutoUnlockChapterCell::AutoUnlockChapterCell() : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, kIdentifier) {}

void AutoUnlockChapterCell::build() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  setBackgroundColor(graphics::Color::whiteColor());
  _titleLabel = ui::Label::create();
  _titleLabel->setFont(graphics::Font::systemFont(13));
  _titleLabel->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  _detailLabel = ui::Label::create();
  _detailLabel->setFont(graphics::Font::systemFont(11));
  _detailLabel->setTextColor(UIColorUtilitys::changeColorToRGB("ffffff"));
  _detailLabel->setBackgroundColor(UIColorUtilitys::changeColorToRGB("fd8f4b"));
  _detailLabel->setTextAlignment(graphics::TextAlignment::center);
  // The badge stays hidden until a model with a discount arrives.
  _detailLabel->setHidden(true);
  _mySwitch = ui::Switch::create();
  _mySwitch->setOnTintColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  _mySwitch->setTransform(ui::AffineTransform::scale(kAUCCSwitchScale, kAUCCSwitchScale));
  _mySwitch->setAccessibilityIdentifier("autoUnlockSwitch");
  _lineView = UIViewLineView::createLineViewWithXYWidth(0, 0, autoUnlockScreenWidth());
  contentView()->addSubview(_titleLabel);
  contentView()->addSubview(_detailLabel);
  contentView()->addSubview(_mySwitch);
  contentView()->addSubview(_lineView);
}

void AutoUnlockChapterCell::setAutoUnlockChapterModel(std::shared_ptr<AutoUnlockChapterModel> model) {
  if (!model) return;
  _autoUnlockChapterModel = std::move(model);
  _titleLabel->setText(_autoUnlockChapterModel->ctitle);
  // A reused cell may still have its switch off from the user's tap, so it is turned on again for
  // each model.
  _mySwitch->setOn(true);
  const bool discounted = _autoUnlockChapterModel->hasDiscount();
  _detailLabel->setHidden(!discounted);
  _detailLabel->setText(discounted ? AutoUnlockChapterModel::discountLabel(_autoUnlockChapterModel->discount)
                                   : std::string());
  // The badge stands right after the title, so a new title text moves it.
  setNeedsLayout();
}

void AutoUnlockChapterCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = bounds().width();
  const double height = bounds().height();
  const ui::Size title = _titleLabel->sizeThatFits({width, height});
  // On a screen 360 wide the title starts at 20, and the badge follows 9 after the title's end. In
  // a row 44 high the badge's top is at (44 - 15) / 2 = 14.5.
  _titleLabel->setFrame({autoUnlockScreenWidth() / 18, 0, title.width, height});
  _detailLabel->setFrame(
      {_titleLabel->frame().maxX() + kAUCCBadgeGap, (height - kAUCCBadgeHeight) / 2, kAUCCBadgeWidth, kAUCCBadgeHeight});
  // The switch is scaled around its centre: its drawn right edge stands a
  // thirty-sixth of the screen width in from the cell's right.
  const ui::Size switchSize = ui::Switch::kSize;
  const double drawnWidth = switchSize.width * kAUCCSwitchScale;
  // With cell and screen both 360 wide, the drawn right edge is at 360 - 10 = 350, and the centre
  // lies half the drawn width to its left.
  const double centerX = width - autoUnlockScreenWidth() / 36 - drawnWidth / 2;
  // Bounds and centre are set instead of the frame because the switch carries a scale: bounds take
  // the unscaled size, and the transform shrinks the drawing around the centre.
  _mySwitch->setBounds({0, 0, switchSize.width, switchSize.height});
  _mySwitch->setCenter({centerX, height / 2});
  // The line keeps the thickness it was created with and sits on the cell's bottom edge.
  _lineView->setFrame({0, height - _lineView->frame().height(), autoUnlockScreenWidth(), _lineView->frame().height()});
}
