/*
 * Builds a tile once, then redraws it from models: create() makes the subviews with the step
 * buttons and badge hidden, and setModel() fills in texts, picture and highlight. One condition,
 * selected with a count other than zero, drives the badge, both buttons and the border together.
 * Taps and holds go out through the callbacks and change no number here, so a new count shows
 * after setModel() or setCounts().
 */
#include "app/Shared/Props/RewardCollectionViewCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"

namespace {

std::shared_ptr<ui::Button> stepButton(const std::string& title, const ui::Rect& frame) {
  auto button = ui::Button::create(frame);
  button->setTitle(title);
  button->setTitleColor(graphics::Color::whiteColor());
  button->titleLabel()->setFont(graphics::Font::systemFont(16));
  button->setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.6));
  button->layer()->setCornerRadius(5);
  // The touch area reaches 15 points beyond the button.
  button->setHitTestInsets({-15, -15, -15, -15});
  button->setHidden(true);
  return button;
}

}  // namespace

// build() waits until a shared pointer owns the cell because it calls weak_from_this(), which
// would be empty inside the constructor.
std::shared_ptr<RewardCollectionViewCell> RewardCollectionViewCell::create(const ui::Rect& frame) {
  std::shared_ptr<RewardCollectionViewCell> cell(new RewardCollectionViewCell(frame));
  cell->build();
  return cell;
}

void RewardCollectionViewCell::build() {
  const double side = frame().width();
  const double height = frame().height();
  _bgImg = ui::ImageView::create(ui::Rect{2, 2, side, side});
  _bgImg->setBackgroundColor(graphics::Color::whiteColor());
  _bgImg->layer()->setCornerRadius(7);
  _bgImg->setClipsToBounds(true);
  _bgImg->setContentMode(ui::ContentMode::scaleAspectFit);
  _bgImg->setAccessibilityIdentifier("propsPicture");
  addSubview(_bgImg);
  // The step row is placed from the picture's right edge. With side 100, "－" spans 20 to 41, the
  // badge 43 to 74 and "+" 76 to 97. The widened touch areas end at 56 and begin at 61, so insets
  // beyond 17 points would make the two buttons overlap.
  _addBtn = stepButton("+", {side - 24, side - 26, 21, 21});
  _addBtn->setAccessibilityIdentifier("propsAdd");
  // The callback is looked up at click time, so it may be set after create(). A strong capture of
  // the cell would form a cycle, since the cell owns the button.
  _addBtn->onClick = [this](ui::Control&) {
    if (onAdd) onAdd();
  };
  addSubview(_addBtn);
  _countLabel = ui::Label::create(ui::Rect{side - 57, side - 26, 31, 21});
  _countLabel->setFont(graphics::Font::boldSystemFont(16));
  _countLabel->setTextColor(graphics::Color::whiteColor());
  _countLabel->setTextAlignment(graphics::TextAlignment::center);
  _countLabel->setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.6));
  _countLabel->layer()->setCornerRadius(5);
  _countLabel->setClipsToBounds(true);
  _countLabel->setHidden(true);
  _countLabel->setAccessibilityIdentifier("propsCount");
  addSubview(_countLabel);
  _subtractBtn = stepButton("－", {side - 80, side - 26, 21, 21});
  _subtractBtn->setAccessibilityIdentifier("propsSubtract");
  _subtractBtn->onClick = [this](ui::Control&) {
    if (onSubtract) onSubtract();
  };
  _subtractLongPress = ui::LongPressGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer& recognizer) { longPress(recognizer); }));
  _subtractLongPress->setMinimumPressDuration(kSubtractLongPressSeconds);
  // Holding back the touch while the recognizer decides keeps a full hold from also counting as a
  // tap on "－".
  _subtractLongPress->setDelaysTouchesBegan(true);
  _subtractBtn->addGestureRecognizer(_subtractLongPress);
  addSubview(_subtractBtn);
  // Both text lines hang from the bottom edge. The picture ends at side + 2, so a height of at
  // least side + 41 keeps the name below it.
  _propsName = ui::Label::create(ui::Rect{0, height - 39, side + 15, 22});
  _propsName->setFont(graphics::Font::boldSystemFont(13));
  _propsName->setTextColor(UIColorUtilitys::changeColorToRGB("4e4e4e"));
  addSubview(_propsName);
  _valueLabel = ui::Label::create(ui::Rect{0, height - 22, side, 22});
  _valueLabel->setFont(graphics::Font::systemFont(12));
  _valueLabel->setTextColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  addSubview(_valueLabel);
}

void RewardCollectionViewCell::longPress(ui::GestureRecognizer& recognizer) {
  // A long press goes through several states; reacting to began alone gives one call per hold.
  if (recognizer.state() == ui::GestureRecognizer::State::began && onSubtractLongPress) onSubtractLongPress();
}

void RewardCollectionViewCell::setModel(const CollectionViewModel& model) {
  // An unchanged URL skips the loader, so a reload that alters just the count leaves the picture
  // alone.
  if (model.bgImageName != _pictureURL) {
    _pictureURL = model.bgImageName;
    net::ImageViewLoader::setImageWithURL(_bgImg, _pictureURL);
  }
  const long count = foundation::integerValue(foundation::Value(model.counts));
  _countLabel->setText(count != 0 ? model.counts : std::string());
  _propsName->setText(model.propsName);
  _valueLabel->setText(model.propsValue);
  // A selected model with counts "0" is drawn as unselected; with "3" it gets the badge, the
  // buttons and a 3 point border.
  const bool marked = model.select && count != 0;
  _countLabel->setHidden(!marked);
  _addBtn->setHidden(!marked);
  _subtractBtn->setHidden(!marked);
  _bgImg->layer()->setBorderWidth(marked ? 3 : 0);
  _bgImg->layer()->setBorderColor(marked ? graphics::Color{1.0, 0.75, 0.21, 1} : graphics::Color::clear());
}

// Visibility and border stay as setModel() left them, and a count of zero or less keeps the old
// text.
void RewardCollectionViewCell::setCounts(long counts) {
  if (counts > 0) _countLabel->setText(std::to_string(counts));
}

void RewardCollectionViewCell::setIdentifierSuffix(const std::string& suffix) {
  _addBtn->setAccessibilityIdentifier("propsAdd" + suffix);
  _subtractBtn->setAccessibilityIdentifier("propsSubtract" + suffix);
  _countLabel->setAccessibilityIdentifier("propsCount" + suffix);
}
