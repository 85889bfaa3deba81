/*
 * Lays out a row of seven buttons and passes their taps to the page through a weakly held
 * delegate. The selected flags of the eraser and text buttons are the bar's mode, and
 * refreshAllButtonState() derives from them which other buttons are enabled. Font size and bubble
 * style open a second strip, a sibling view that slides out from behind the bar and is refilled at
 * each opening. The bar must be in a superview before that strip can appear.
 */
#include "app/ImageEditor/Controller/View/OperationBarView.h"

#include <algorithm>
#include <string>

#include "app/General/Views/VerticalButton.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace {

constexpr double kButtonWidth = 40;
constexpr double kSecondBarHeight = 40;

// Taking the smaller side gives the same width however the device is held; longerSide() does the
// same for the height.
double shorterSide() {
  const auto screen = ui::Screen::mainScreen().bounds();
  return std::min(screen.width(), screen.height());
}

double longerSide() {
  const auto screen = ui::Screen::mainScreen().bounds();
  return std::max(screen.width(), screen.height());
}

// The grey title colour applies to the disabled state, on top of the alpha that
// refreshButtonState() sets.
std::shared_ptr<VerticalButton> makeTitledButton(const char* title, const char* picture, const char* identifier) {
  auto button = VerticalButton::create();
  button->setTitle(title);
  button->setTitleColor(graphics::Color::black());
  button->setTitleColor(graphics::Color::hex(0x999999), ui::ControlState::disabled);
  button->setImage(graphics::Image::named(picture));
  button->setAccessibilityIdentifier(identifier);
  return button;
}

}  // namespace

// build() needs shared_from_this(), so it runs after the shared_ptr exists. The bar gets its
// position here, from the screen and not from a parent view.
std::shared_ptr<OperationBarView> OperationBarView::getInstance() {
  auto bar = std::shared_ptr<OperationBarView>(
      new OperationBarView({0, longerSide() - kHeight - 64, shorterSide(), kHeight}));
  bar->build();
  return bar;
}

OperationBarView::OperationBarView(const foundation::Rect& frame) : ui::View(frame) {
  setBackgroundColor(graphics::Color::whiteColor());
}

// Creates the buttons first, then wires their handlers, and ends with refreshAllButtonState(),
// which uses them. With neither mode selected at that point, undo, font size and style begin
// disabled.
void OperationBarView::build() {
  const std::weak_ptr<OperationBarView> weak = std::static_pointer_cast<OperationBarView>(shared_from_this());
  _addButtonState = foundation::NotificationCenter::defaultCenter().addObserver(
      kAddButtonStateNotification, [weak](const foundation::Notification& note) {
        auto self = weak.lock();
        if (!self) return;
        const auto& info = note.userInfo;
        // Accepts a nonzero number or true under "state". A missing key, another type or a payload
        // that is no object counts as off.
        const bool on = info.is_object() && info.contains("state") &&
                        ((info["state"].is_number() && info["state"].get<double>() != 0) ||
                         (info["state"].is_boolean() && info["state"].get<bool>()));
        self->refreshButtonState(*self->_addButton, on);
      });

  auto line = ui::View::create({0, 0, bounds().width(), 1});
  line->setBackgroundColor(graphics::Color::black());
  addSubview(line);

  // Seven buttons of 40 and two margins of 10 need 300 points; the rest is shared by the six gaps.
  // A shorter side of 375 gives gaps of 12.5, and the last button ends at 365.
  const double gap = (shorterSide() - 300) / 6;
  // Grey panel behind the five middle buttons, reaching half a gap past them on both sides: at 375
  // it runs from 56.25 to 318.75. It is added before the buttons so that it lies under them.
  _bgView = ui::View::create({10 + kButtonWidth + gap / 2, 5, 5 * kButtonWidth + 5 * gap, 35});
  _bgView->setBackgroundColor(graphics::Color::hex(0xe5e5e5));
  addSubview(_bgView);

  _deleteButton = ui::Button::create(ui::ButtonType::custom);
  _deleteButton->setImage(graphics::Image::named("icon_editor_delete"));
  _deleteButton->setAccessibilityIdentifier("editor.bar.delete");
  _eraserButton = makeTitledButton("橡皮擦", "icon_editor_eraser", "editor.bar.eraser");
  _eraserButton->setImage(graphics::Image::named("icon_editor_eraser_highlight"), ui::ControlState::selected);
  _eraserButton->setClipsToBounds(true);
  _cancleButton = makeTitledButton("撤销", "icon_editor_cancel", "editor.bar.undo");
  _selectFontsizeButton = makeTitledButton("字号", "icon_editor_fontsize", "editor.bar.fontsize");
  _textButton = makeTitledButton("文字框", "icon_editor_textfiled", "editor.bar.text");
  _dialogButton = makeTitledButton("对话框", "icon_editor_dialog", "editor.bar.dialog");
  _addButton = ui::Button::create(ui::ButtonType::custom);
  _addButton->setImage(graphics::Image::named("icon_editor_add"));
  _addButton->setAccessibilityIdentifier("editor.bar.add");

  // The order of this array is the order on screen, from left to right.
  const std::shared_ptr<ui::Button> order[] = {_deleteButton, _eraserButton, _cancleButton, _selectFontsizeButton,
                                               _textButton, _dialogButton, _addButton};
  double x = 10;
  for (const auto& button : order) {
    // The buttons with a title sit 5 points lower than the two outer ones, which have only a
    // picture.
    const bool titled = button != _deleteButton && button != _addButton;
    button->setFrame({x, titled ? 6.0 : 1.0, kButtonWidth, bounds().height()});
    addSubview(button);
    x += kButtonWidth + gap;
  }

  // Without a living bar or delegate the tap does nothing. The lock holds the delegate for the
  // length of the call.
  _deleteButton->onClick = [weak](ui::Control& sender) {
    auto self = weak.lock();
    if (auto delegate = self ? self->_delegate.lock() : nullptr) delegate->deleteButtonDidClick(static_cast<ui::Button&>(sender));
  };
  _addButton->onClick = [weak](ui::Control& sender) {
    auto self = weak.lock();
    if (auto delegate = self ? self->_delegate.lock() : nullptr) delegate->addButtonDidClick(static_cast<ui::Button&>(sender));
  };
  _eraserButton->onClick = [weak](ui::Control&) {
    if (auto self = weak.lock()) self->eraserTapped();
  };
  _cancleButton->onClick = [weak](ui::Control&) {
    if (auto self = weak.lock()) self->cancelTapped();
  };
  _textButton->onClick = [weak](ui::Control&) {
    if (auto self = weak.lock()) self->textTapped();
  };
  _selectFontsizeButton->onClick = [weak](ui::Control&) {
    if (auto self = weak.lock()) self->toggleSecondMenu(0);
  };
  _dialogButton->onClick = [weak](ui::Control&) {
    if (auto self = weak.lock()) self->toggleSecondMenu(1);
  };
  refreshAllButtonState();
}

// In eraser mode undo is left as it is; in the other two cases it is switched off. Only text mode
// enables font size and style, and leaving it also closes the second strip.
void OperationBarView::refreshAllButtonState() {
  if (_eraserButton->isSelected()) {
    disEnableDialogButtonAndFonsizeButtonState();
  } else if (_textButton->isSelected()) {
    refreshCancelButtonState(false);
    enableDialogButtonAndFonsizeButtonState();
  } else {
    disEnableDialogButtonAndFonsizeButtonState();
    refreshCancelButtonState(false);
  }
}

// Sets both the state and the alpha, so that a button looks the way it reacts.
void OperationBarView::refreshButtonState(ui::Button& button, bool enable) {
  button.setEnabled(enable);
  button.setAlpha(enable ? 1.0 : kDisabledAlpha);
}

void OperationBarView::enableDialogButtonAndFonsizeButtonState() {
  refreshButtonState(*_dialogButton, true);
  refreshButtonState(*_selectFontsizeButton, true);
}

// The strip holds the choices of these two buttons, so it must not stay open once they are
// disabled.
void OperationBarView::disEnableDialogButtonAndFonsizeButtonState() {
  refreshButtonState(*_dialogButton, false);
  refreshButtonState(*_selectFontsizeButton, false);
  hidiSecondBar();
}

// Lets undo be switched on its own, without touching the mode.
void OperationBarView::refreshCancelButtonState(bool enable) { refreshButtonState(*_cancleButton, enable); }

// The selected flags stay, so a later refreshAllButtonState() still follows the earlier mode. That
// call does not switch the eraser, text or delete button back on.
void OperationBarView::disEnableAllButtonExceptAddButton() {
  for (const auto& button : std::initializer_list<std::shared_ptr<ui::Button>>{
           _eraserButton, _cancleButton, _textButton, _deleteButton, _dialogButton, _selectFontsizeButton}) {
    refreshButtonState(*button, false);
  }
}

// The flags are cleared first because the refresh reads them.
void OperationBarView::resetAllButtonState() {
  _eraserButton->setSelected(false);
  _textButton->setSelected(false);
  refreshAllButtonState();
}

// Toggles the eraser and ends text mode, as the two exclude each other. The delegate is called
// with the new flag already set, and the refresh follows so that it also takes in selection
// changes made by the delegate.
void OperationBarView::eraserTapped() {
  // Keeps the bar alive should the delegate drop its last other reference during the call.
  auto protector = shared_from_this();
  _textButton->setSelected(false);
  _eraserButton->setSelected(!_eraserButton->isSelected());
  if (auto delegate = _delegate.lock()) delegate->eraserButtonDidClick(*_eraserButton);
  refreshAllButtonState();
}

void OperationBarView::cancelTapped() {
  auto protector = shared_from_this();
  auto delegate = _delegate.lock();
  // The delegate answers whether more can be undone; on false the button is disabled. Without a
  // delegate it stays as it is.
  if (delegate && !delegate->cancelButtonDidClick(*_cancleButton)) _cancleButton->setEnabled(false);
}

// Unlike the eraser this is no toggle: a second tap keeps text mode on and calls the delegate
// again.
void OperationBarView::textTapped() {
  auto protector = shared_from_this();
  _eraserButton->setSelected(false);
  _textButton->setSelected(true);
  if (auto delegate = _delegate.lock()) delegate->textButtonDidClick(*_textButton);
  refreshAllButtonState();
}

// An open strip is closed whichever kind is asked for, so changing from font size to styles takes
// two taps.
void OperationBarView::toggleSecondMenu(unsigned kind) {
  auto strip = secondMenuBar();
  if (strip && !strip->isHidden()) {
    hidiSecondBar();
    return;
  }
  layoutSecondMenuBar(kind);
  showSecondMenuBar();
}

// Makes the strip on first use and returns null while the bar has no superview. Only a weak
// pointer is kept: the superview owns the strip, and if it is gone a new one is made.
std::shared_ptr<ui::View> OperationBarView::secondMenuBar() {
  if (auto strip = _secondMenuBar.lock()) return strip;
  auto parent = superview();
  if (!parent) return nullptr;
  auto strip = ui::View::create({frame().x(), frame().y(), frame().width(), kSecondBarHeight});
  strip->setBackgroundColor(graphics::Color::black().withAlpha(0.7));
  strip->setHidden(true);
  strip->setAccessibilityIdentifier("editor.bar.second");
  // The bar goes to the front and the strip directly below it, at the same top edge, so the strip
  // stays covered until it slides up.
  parent->bringSubviewToFront(shared_from_this() ? std::static_pointer_cast<ui::View>(shared_from_this()) : nullptr);
  parent->insertSubviewBelow(strip, std::static_pointer_cast<ui::View>(shared_from_this()));
  _secondMenuBar = strip;
  return strip;
}

// Empties the strip and fills it anew: kind 0 gives the two font steps, kind 1 the bubble styles.
// Another value leaves it empty.
void OperationBarView::layoutSecondMenuBar(unsigned kind) {
  auto strip = secondMenuBar();
  if (!strip) return;
  // A copy of the list, since removing a child changes the strip's own one while the loop runs.
  const auto children = strip->subviews();
  for (const auto& child : children) child->removeFromSuperview();
  const std::weak_ptr<OperationBarView> weak = std::static_pointer_cast<OperationBarView>(shared_from_this());
  const double width = strip->bounds().width();
  if (kind == 0) {
    const std::pair<const char*, std::int64_t> steps[] = {{"A- 文字缩小", -10}, {"A+ 文字放大", 10}};
    for (std::size_t i = 0; i < 2; ++i) {
      auto button = ui::Button::create(ui::ButtonType::custom);
      button->setFrame({0, 0, 100, 25});
      button->setCenter({width * (i == 0 ? 0.25 : 0.75), 20});
      button->setTitle(steps[i].first);
      button->setTitleColor(graphics::Color::whiteColor());
      button->titleLabel()->setFont(graphics::Font::boldSystemFont(16));
      button->setAccessibilityIdentifier(i == 0 ? "editor.bar.fontDown" : "editor.bar.fontUp");
      // Copied into the handler, because the array is gone by the time the button is tapped.
      const std::int64_t step = steps[i].second;
      button->onClick = [weak, step](ui::Control& sender) {
        auto self = weak.lock();
        if (auto delegate = self ? self->_delegate.lock() : nullptr) {
          delegate->fontSizeButtonDidClick(static_cast<ui::Button&>(sender), step);
        }
      };
      strip->addSubview(button);
    }
  } else if (kind == 1) {
    auto scroll = ui::ScrollView::create(strip->bounds());
    scroll->setBackgroundColor(graphics::Color::clear());
    // Buttons 32 high and 47.04 wide, the 147 to 100 shape of a bubble's label.
    const double w = 1.47 * 0.8 * kSecondBarHeight, h = 0.8 * kSecondBarHeight;
    double x = 20;
    // Covers the same range as DialogView::changeStyleWithIndex(); -1 is the bubble without a
    // picture, shown as a "T".
    for (std::int64_t style = -1; style <= 9; ++style) {
      auto button = ui::Button::create(ui::ButtonType::custom);
      button->setFrame({x, (kSecondBarHeight - h) / 2, w, h});
      button->setTag(static_cast<long>(style));
      if (style >= 0) {
        button->setBackgroundImage(graphics::Image::named(foundation::StringFormat::format("bg_dialog_0%d", {style})));
      } else {
        button->setTitle("T");
        button->setTitleColor(graphics::Color::whiteColor());
      }
      button->setAccessibilityIdentifier("editor.bar.style." + std::to_string(style));
      button->onClick = [weak, style](ui::Control& sender) {
        auto self = weak.lock();
        if (auto delegate = self ? self->_delegate.lock() : nullptr) {
          delegate->dialogButtonDidClick(static_cast<ui::Button&>(sender), style);
        }
      };
      scroll->addSubview(button);
      x += w + 20;
    }
    // x already includes the space after the last button, so the content is 20 + 11 * 67.04 =
    // 757.44 wide and ends with the same 20-point margin it starts with.
    scroll->setContentSize({x, kSecondBarHeight});
    strip->addSubview(scroll);
  }
}

// Moves the strip from behind the bar to just above it in half a second. It is unhidden first, or
// the movement could not be seen.
void OperationBarView::showSecondMenuBar() {
  auto strip = secondMenuBar();
  if (!strip) return;
  strip->setHidden(false);
  const double top = frame().y() - kSecondBarHeight;
  ui::View::animate(0.5, [strip, top] {
    auto f = strip->frame();
    strip->setFrame({f.x(), top, f.width(), f.height()});
  });
}

// Locks the weak pointer instead of calling secondMenuBar(), so that hiding does not create a
// strip; build() gets here before there is one. The strip is put back behind the bar so that the
// next opening slides from there.
void OperationBarView::hidiSecondBar() {
  auto strip = _secondMenuBar.lock();
  if (!strip) return;
  auto f = strip->frame();
  strip->setFrame({f.x(), frame().y(), f.width(), f.height()});
  strip->setHidden(true);
}
