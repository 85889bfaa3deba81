/*
 * Builds the sheet's controls in code, sized from its view, and turns taps into a checked comment
 * for the delegate. Keyboard observers and the tap that ends editing are set up when the view
 * loads, while the panel is torn down and built anew at each appearance. The view tree owns the
 * controls and most members only watch them weakly, so getters can return null. _content outlives
 * a rebuild and refills the new field. Confirming leaves the sheet open; cancelling, or confirming
 * a blank text, closes it.
 */
#include "app/Barrage/KPBRCommentManager.h"

#include <algorithm>
#include <cmath>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"

namespace {

constexpr double kCommentRingOutset = 5;
constexpr double kCommentButtonHeight = 40;
constexpr const char* kCommentTooLong = "字数不能超过20";
constexpr const char* kCommentNoNetwork = "网络连接失败，请检查网络设置";

bool isBlankComment(const std::string& text) {
  return foundation::text::trim(text, foundation::text::TrimSet::WhitespaceAndNewlines).empty();
}

graphics::Color commentLineColor() { return graphics::Color::rgb255(63, 62, 62); }

}  // namespace

const std::vector<std::string>& KPBRCommentManager::colorTexts() {
  static const std::vector<std::string> texts{"0xFFFFFF", "0x006BFC", "0x4DEA00", "0xFAD920", "0xFC2D0C"};
  return texts;
}

std::shared_ptr<KPBRCommentManager> KPBRCommentManager::create() {
  return std::shared_ptr<KPBRCommentManager>(new KPBRCommentManager());
}

KPBRCommentManager::~KPBRCommentManager() = default;

std::shared_ptr<ui::Button> KPBRCommentManager::colorButton(std::size_t tag) const {
  return tag < _colorBtns.size() ? _colorBtns[tag].lock() : nullptr;
}

void KPBRCommentManager::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setAccessibilityIdentifier("barrageCommentSheet");
  auto& center = foundation::NotificationCenter::defaultCenter();
  // The handlers hold a bare this, so their subscriptions are kept in a member and must not
  // outlive the controller.
  _observations.push_back(center.addObserver(ui::Keyboard::kWillChangeFrameNotification, [this](const auto& note) {
    keyboardWillChangeFrame(ui::Keyboard::frameEnd(note));
  }));
  _observations.push_back(
      center.addObserver(ui::Keyboard::kWillHideNotification, [this](const auto&) { keyboardWillHide(); }));
  // Weak, since the view owns the recognizer and this controller owns the view: a strong capture
  // would close a cycle and keep them all alive.
  std::weak_ptr<KPBRCommentManager> weak = std::static_pointer_cast<KPBRCommentManager>(sharedController());
  auto endEditing = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
    auto self = weak.lock();
    if (!self) return;
    // A tap in the field keeps the keyboard.
    if (self->_textView && self->_textView->bounds().contains(recognizer.locationInView(self->_textView.get()))) return;
    self->view()->endEditing(true);
  });
  // Lets the touch go on to the buttons under it, so one tap can both end editing and press a
  // button.
  endEditing->setCancelsTouchesInView(false);
  view()->addGestureRecognizer(endEditing);
}

void KPBRCommentManager::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  buildPanel();
}

void KPBRCommentManager::buildPanel() {
  auto root = view();
  for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(root->subviews())) subview->removeFromSuperview();
  // Emptied so that a button's position in the list equals its tag again, which colorButton relies
  // on.
  _colorBtns.clear();
  const double width = root->bounds().width();
  const double height = root->bounds().height();
  const double s = std::min(width, height) / 3;
  const double side = 2 * s;
  // Leaves room for five squares with 10 points at each edge and between them. A 375 by 667 view
  // gives s = 125, side = 250 and b = 38; the buttons then step by (250 - 20 - 38) / 4 = 48, start
  // at x = 10, 58, 106, 154 and 202, and the last ends at 240.
  const double b = (side - 60) / 5;

  auto panel = ui::View::create({0, 0, side, side});
  panel->setCenter({width / 2, height / 2});
  panel->setBackgroundColor(graphics::Color::black());
  panel->setClipsToBounds(true);
  panel->layer()->setCornerRadius(8);
  panel->setAccessibilityIdentifier("barrageCommentPanel");
  root->addSubview(panel);
  _bgView = panel;

  const double titleHeight = side / 6;
  auto title = ui::Label::create({10, 0, side - 20, titleHeight});
  title->setTextColor(graphics::Color::whiteColor());
  title->setText("请选择字体颜色：");
  panel->addSubview(title);
  _titleLabel = title;

  std::weak_ptr<KPBRCommentManager> weak = std::static_pointer_cast<KPBRCommentManager>(sharedController());
  for (std::size_t tag = 0; tag < colorTexts().size(); ++tag) {
    auto button = ui::Button::create(
        {10 + static_cast<double>(tag) * (side - 20 - b) / 4, titleHeight, b, b});
    button->setTag(static_cast<long>(tag));
    button->setBackgroundColor(UIColorUtilitys::changeColorToRGB(colorTexts()[tag]));
    button->setAccessibilityIdentifier("barrageColor" + std::to_string(tag));
    button->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
      if (auto self = weak.lock()) self->colorBtnClick(static_cast<ui::Button&>(sender));
    });
    panel->addSubview(button);
    _colorBtns.push_back(button);
  }

  // Starts 15 points under the colours and ends at side - 55, which is 15 above the dividing line.
  // With side = 250 it runs from about 94.7 to 195, and the line lies at 210.
  _textView = ui::TextView::create({10, titleHeight + b + 15, side - 20, side - 55 - (b + 15) - titleHeight});
  _textView->setBackgroundColor(graphics::Color::black());
  _textView->setTextColor(graphics::Color::whiteColor());
  _textView->setReturnKeyType(ui::ReturnKeyType::done);
  _textView->setDelegate(std::static_pointer_cast<KPBRCommentManager>(sharedController()));
  _textView->setAccessibilityIdentifier("barrageCommentField");
  panel->addSubview(_textView);

  auto placeholder = ui::Label::create({5, 5, _textView->bounds().width(), 20});
  placeholder->setFont(graphics::Font::systemFont(12));
  placeholder->setTextColor(graphics::Color::whiteColor());
  placeholder->setText("请输入弹幕(20字以内)...");
  _textView->addSubview(placeholder);
  _placeHolderLabel = placeholder;

  auto across = ui::View::create({0, side - 40, side, 1});
  across->setBackgroundColor(commentLineColor());
  panel->addSubview(across);
  auto down = ui::View::create({s, side - 40, 1, 40});
  down->setBackgroundColor(commentLineColor());
  panel->addSubview(down);

  // Tag 0 cancels and tag 1 confirms, which is how sendBtnClick tells them apart. Each button is s
  // wide, half the panel, so x = 0 and x = s fill the bottom row.
  const auto makeSendButton = [&](long tag, const char* text, double x) {
    auto button = ui::Button::create({x, side - 40, s, kCommentButtonHeight});
    button->setTag(tag);
    button->setTitle(std::string(text));
    button->setTitleColor(UIColorUtilitys::changeColorToRGB(kSelectionColor));
    button->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
      if (auto self = weak.lock()) self->sendBtnClick(static_cast<ui::Button&>(sender));
    });
    panel->addSubview(button);
    return button;
  };
  _cancelBtn = makeSendButton(0, "取消", 0);
  _commitBtn = makeSendButton(1, "确定", s);

  ringButton(colorButton(0));
  // Comes last, as it needs the new field and placeholder. The argument is a copy, so passing the
  // member to its own setter loses nothing.
  if (!_content.empty()) setContent(_content);
}

void KPBRCommentManager::ringButton(const std::shared_ptr<ui::Button>& button) {
  if (auto old = _shapeLayer.lock()) old->removeFromSuperlayer();
  _shapeLayer.reset();
  if (!button) return;
  auto ring = ui::Layer::create();
  const foundation::Rect bounds = button->bounds();
  // In the button's own coordinates, hence the negative origin: a 38-point button gets a ring at
  // (-5, -5) measuring 48 by 48.
  ring->setFrame({-kCommentRingOutset, -kCommentRingOutset, bounds.width() + 2 * kCommentRingOutset,
                  bounds.height() + 2 * kCommentRingOutset});
  ring->setBorderWidth(3);
  ring->setBorderColor(UIColorUtilitys::changeColorToRGB(kSelectionColor));
  ring->setCornerRadius(3);
  button->layer()->addSublayer(ring);
  _shapeLayer = ring;
  _selectColorBtn = button;
}

void KPBRCommentManager::setContent(std::string content) {
  _content = std::move(content);
  auto placeholder = placeHolderLabel();
  if (_content.empty()) {
    if (placeholder) placeholder->setHidden(false);
    return;
  }
  if (placeholder) placeholder->setHidden(true);
  if (_textView) _textView->setText(_content);
}

void KPBRCommentManager::colorBtnClick(ui::Button& button) {
  // The tag indexes colorTexts unchecked, which holds because buildPanel numbers the buttons from
  // that same list.
  if (_textView) _textView->setTextColor(UIColorUtilitys::changeColorToRGB(colorTexts()[static_cast<std::size_t>(button.tag())]));
  ringButton(std::static_pointer_cast<ui::Button>(button.sharedView()));
}

void KPBRCommentManager::sendBtnClick(ui::Button& button) {
  auto protector = sharedController();
  if (_textView) _textView->resignFirstResponder();
  const std::string text = _textView ? _textView->text() : std::string();
  if (button.tag() == 1 && !isBlankComment(text)) {
    // Only a known lack of network stops the comment; an unknown status passes. The sheet stays
    // open with its text, so the user can try again.
    if (net::Reachability::shared()->status() == net::Reachability::NotReachable) {
      HudHelpers::show(kCommentNoNetwork, 1);
      return;
    }
    auto chosen = selectColorBtn();
    // Without a ringed button the first colour is used, and min keeps the index within the list.
    const std::size_t tag = chosen ? static_cast<std::size_t>(chosen->tag()) : 0;
    if (auto delegate = this->delegate()) delegate->submitText(text, colorTexts()[std::min(tag, colorTexts().size() - 1)]);
    return;
  }
  close();
}

void KPBRCommentManager::close() {
  // Leaving the parent may drop the last owner; this reference keeps the object alive until the
  // method returns.
  auto protector = sharedController();
  if (auto root = viewIfLoaded()) root->removeFromSuperview();
  removeFromParentViewController();
}

void KPBRCommentManager::textViewDidChange(ui::TextView& textView) {
  if (auto placeholder = placeHolderLabel()) placeholder->setHidden(!textView.text().empty());
  // Counted in UTF-16 units, so a character outside the basic plane, as many emoji are, takes two
  // of the 20. Exactly 20 units pass; at 21 the field is cut back and a hint is shown.
  if (foundation::text::utf16Length(textView.text()) > kMaximumLength) {
    textView.setText(foundation::text::prefix(textView.text(), kMaximumLength));
    HudHelpers::show(kCommentTooLong, 0.5);
  }
}

void KPBRCommentManager::keyboardWillChangeFrame(const foundation::Rect& endFrame) {
  auto panel = bgView();
  auto root = viewIfLoaded();
  if (!panel || !root) return;
  const double keyboard = std::trunc(endFrame.height());
  foundation::Rect frame = panel->frame();
  if (root->bounds().height() > root->bounds().width()) {
    // Sets the panel's bottom edge on the keyboard's top. A 667-point-high view, a 260-point
    // keyboard and a 250-point panel give y = 667 - 260 - 250 = 157.
    frame.origin.y = root->bounds().height() - keyboard - frame.height();
  } else {
    frame.origin.x = root->bounds().width() - keyboard - frame.width();
  }
  panel->setFrame(frame);
}

void KPBRCommentManager::keyboardWillHide() {
  auto panel = bgView();
  auto superview = panel ? panel->superview() : nullptr;
  if (!panel || !superview) return;
  panel->setCenter({panel->center().x, superview->bounds().height() / 2});
}
