/*
 * Builds and lays out the box of an alert or the two boxes of a sheet from a title, a message and
 * a list of button entries. New entries discard the old buttons and make new ones, which
 * layoutSubviews places below the header. sizeThatFits adds up the heights beforehand so that the
 * owner can set the frame. A tap leaves through onButton with the entry's own index, and a static
 * registry of weak pointers records which panels are shown.
 */
#include "platform/ui/AlertPanel.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace ui {

namespace {

// kPadding goes above and below an alert's text. kSidePadding goes beside the text in both styles,
// and above and below it on a sheet.
constexpr double kPadding = 20;
constexpr double kSidePadding = 16;
constexpr double kLineGap = 4;
constexpr double kSeparator = 0.5;

// Weak pointers, so being listed does not keep a panel alive; readers must skip expired entries.
std::vector<std::weak_ptr<AlertPanel>>& registry() {
  static std::vector<std::weak_ptr<AlertPanel>> panels;
  return panels;
}

graphics::Color buttonColor(AlertPanel::ButtonStyle style, bool enabled) {
  // Tested first, so a disabled destructive button is grey, not red.
  if (!enabled) return graphics::Color::white(0.56);
  if (style == AlertPanel::ButtonStyle::destructive) return graphics::Color::rgb255(255, 59, 48);
  return graphics::Color::rgb255(0, 122, 255);
}

}  // namespace

std::shared_ptr<AlertPanel> AlertPanel::create(Style style) {
  std::shared_ptr<AlertPanel> panel(new AlertPanel(style));
  panel->setup();
  return panel;
}

AlertPanel::AlertPanel(Style style) : View(Rect()), _style(style) {}

void AlertPanel::setup() {
  graphics::Color box = graphics::Color::white(0.97);
  _mainGroup = View::create();
  _mainGroup->setBackgroundColor(box);
  _mainGroup->layer()->setCornerRadius(kCornerRadius);
  // Clips the square corners of the buttons to the rounded corners of the group.
  _mainGroup->setClipsToBounds(true);
  addSubview(_mainGroup);
  _cancelGroup = View::create();
  _cancelGroup->setBackgroundColor(box);
  _cancelGroup->layer()->setCornerRadius(kCornerRadius);
  _cancelGroup->setClipsToBounds(true);
  // Stays hidden until layout finds a cancel row to put in it.
  _cancelGroup->setHidden(true);
  addSubview(_cancelGroup);

  bool sheet = _style == Style::actionSheet;
  _titleLabel = Label::create(Rect());
  _titleLabel->setFont(sheet ? graphics::Font::boldSystemFont(13) : graphics::Font::boldSystemFont(17));
  _titleLabel->setTextColor(sheet ? graphics::Color::white(0.56) : graphics::Color::black());
  _titleLabel->setTextAlignment(graphics::TextAlignment::center);
  _titleLabel->setNumberOfLines(0);
  _mainGroup->addSubview(_titleLabel);
  _messageLabel = Label::create(Rect());
  _messageLabel->setFont(graphics::Font::systemFont(13));
  _messageLabel->setTextColor(sheet ? graphics::Color::white(0.56) : graphics::Color::black());
  _messageLabel->setTextAlignment(graphics::TextAlignment::center);
  _messageLabel->setNumberOfLines(0);
  _mainGroup->addSubview(_messageLabel);
}

void AlertPanel::setTitle(std::string title) {
  _title = std::move(title);
  _titleLabel->setText(_title);
  setNeedsLayout();
}

void AlertPanel::setMessage(std::string message) {
  _message = std::move(message);
  _messageLabel->setText(_message);
  setNeedsLayout();
}

void AlertPanel::setButtons(std::vector<ButtonEntry> buttons) {
  _entries = std::move(buttons);
  rebuild();
}

// Keeps _buttons and _separators parallel to _entries: position i in each belongs to the same
// entry, which the layout and the lookups rely on. Buttons are made afresh, so one fetched before
// setButtons is no longer in the panel afterwards.
void AlertPanel::rebuild() {
  for (const auto& button : _buttons) button->removeFromSuperview();
  for (const auto& separator : _separators) separator->removeFromSuperview();
  _buttons.clear();
  _separators.clear();
  bool sheet = _style == Style::actionSheet;
  std::weak_ptr<View> weak = sharedView();
  for (const ButtonEntry& entry : _entries) {
    std::shared_ptr<Button> button = Button::create(ButtonType::custom);
    button->setTitle(entry.title);
    button->setTitleColor(buttonColor(entry.style, entry.enabled));
    bool bold = entry.style == ButtonStyle::cancel || entry.preferred;
    double size = sheet ? 20 : 17;
    button->titleLabel()->setFont(bold ? graphics::Font::systemFont(size, graphics::FontWeight::semibold)
                                       : graphics::Font::systemFont(size));
    button->setEnabled(entry.enabled);
    button->setAccessibilityLabel(entry.title);
    long index = entry.index;
    // Reachable by scripts and tests when the title is empty.
    button->setAccessibilityIdentifier("alertButton" + std::to_string(index));
    // The panel owns the button, so the callback holds the panel weakly to avoid a cycle. It
    // captures the index by value because the entry may be replaced later.
    button->addTarget(ControlEvents::touchUpInside, [weak, index](Control&) {
      auto self = std::static_pointer_cast<AlertPanel>(weak.lock());
      if (self && self->onButton) self->onButton(index);
    });
    // Only a sheet sets cancel apart; in an alert it is a row like the others.
    bool apart = sheet && entry.style == ButtonStyle::cancel;
    (apart ? _cancelGroup : _mainGroup)->addSubview(button);
    _buttons.push_back(button);
    std::shared_ptr<View> separator = View::create();
    separator->setBackgroundColor(graphics::Color::black().withAlpha(0.2));
    // The line lies over the button's edge and must not take its touches.
    separator->setUserInteractionEnabled(false);
    (apart ? _cancelGroup : _mainGroup)->addSubview(separator);
    _separators.push_back(separator);
  }
  setNeedsLayout();
  // Laid out at once, so the new buttons have frames without waiting for the next layout pass.
  layoutSubviews();
}

// Looks up the caller's index, not the position: with entries "Cancel" (1) and "OK" (0), index 0
// gives the second button. Null when no entry has it.
std::shared_ptr<Button> AlertPanel::buttonForIndex(long index) const {
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i].index == index) return _buttons[i];
  }
  return nullptr;
}

// With equal titles the first entry wins.
std::shared_ptr<Button> AlertPanel::buttonWithTitle(std::string_view title) const {
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i].title == title) return _buttons[i];
  }
  return nullptr;
}

bool AlertPanel::sideBySide() const { return _style == Style::alert && _entries.size() == 2; }

// Height of the text block with its padding. In an alert, a title 20 high and a message 30 high
// give 20 + 4 + 30 + 40 = 94; on a sheet the padding is 32, giving 86.
double AlertPanel::headerHeight(double width) const {
  double textWidth = width - 2 * kSidePadding;
  double height = 0;
  if (!_title.empty()) height += _titleLabel->sizeThatFits({textWidth, 10000}).height;
  if (!_message.empty()) {
    if (height > 0) height += kLineGap;
    height += _messageLabel->sizeThatFits({textWidth, 10000}).height;
  }
  // With no text the padding goes too, so the buttons start at the top.
  if (height == 0) return 0;
  return height + 2 * (_style == Style::alert ? kPadding : kSidePadding);
}

Size AlertPanel::sizeThatFits(Size size) const {
  // An alert has a fixed width and ignores the size offered.
  if (_style == Style::alert) {
    double height = headerHeight(kAlertWidth);
    std::size_t rows = sideBySide() ? 1 : _entries.size();
    height += kAlertButtonHeight * static_cast<double>(rows);
    return {kAlertWidth, height};
  }
  // Stops the width going negative when the area is narrower than the two margins.
  double width = std::max(0.0, size.width - 2 * kSheetMargin);
  std::size_t cancels = static_cast<std::size_t>(
      std::count_if(_entries.begin(), _entries.end(), [](const auto& entry) { return entry.style == ButtonStyle::cancel; }));
  // Three entries with one cancel give the header, two rows, the gap and one more row.
  double height = headerHeight(width) + kSheetButtonHeight * static_cast<double>(_entries.size() - cancels);
  if (cancels > 0) height += kSheetGap + kSheetButtonHeight * static_cast<double>(cancels);
  return {width, height};
}

void AlertPanel::layoutSubviews() {
  View::layoutSubviews();
  double width = bounds().width();
  bool sheet = _style == Style::actionSheet;
  double header = headerHeight(width);
  double textWidth = width - 2 * kSidePadding;
  // Must match the padding that headerHeight adds, or the text would not sit evenly above the
  // buttons.
  double y = sheet ? kSidePadding : kPadding;
  if (!_title.empty()) {
    double height = _titleLabel->sizeThatFits({textWidth, 10000}).height;
    _titleLabel->setFrame({kSidePadding, y, textWidth, height});
    y += height + kLineGap;
  }
  _titleLabel->setHidden(_title.empty());
  if (!_message.empty()) {
    double height = _messageLabel->sizeThatFits({textWidth, 10000}).height;
    _messageLabel->setFrame({kSidePadding, y, textWidth, height});
  }
  _messageLabel->setHidden(_message.empty());

  double buttonHeight = sheet ? kSheetButtonHeight : kAlertButtonHeight;
  // mainY and cancelY are the bottoms of the rows placed so far, each measured inside its own
  // group, so both groups can be filled in one pass.
  double mainY = header;
  double cancelY = 0;
  bool sideBySide = this->sideBySide();
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    bool apart = sheet && _entries[i].style == ButtonStyle::cancel;
    Rect frame;
    if (sideBySide) {
      double half = width / 2;
      frame = Rect(half * static_cast<double>(i), header, half, buttonHeight);
      // The first line runs across the top of both buttons; the second stands upright between
      // them.
      _separators[i]->setFrame(i == 0 ? Rect(0, header, width, kSeparator) : Rect(half, header, kSeparator, buttonHeight));
    } else if (apart) {
      frame = Rect(0, cancelY, width, buttonHeight);
      // The first cancel row gets a line of no height, as nothing lies above it in its group.
      _separators[i]->setFrame({0, cancelY, width, cancelY > 0 ? kSeparator : 0});
      cancelY += buttonHeight;
    } else {
      frame = Rect(0, mainY, width, buttonHeight);
      // The first row has a line only when a header stands above it.
      _separators[i]->setFrame({0, mainY, width, mainY > 0 ? kSeparator : 0});
      mainY += buttonHeight;
    }
    _buttons[i]->setFrame(frame);
  }
  // The side-by-side branch leaves mainY at the header, so its single row is added here.
  if (sideBySide) mainY = header + buttonHeight;
  _mainGroup->setFrame({0, 0, width, mainY});
  _mainGroup->setHidden(mainY <= 0);
  _cancelGroup->setHidden(cancelY <= 0);
  // Moves the cancel group below the main one by the gap, or to the top when the main group is
  // empty.
  if (cancelY > 0) _cancelGroup->setFrame({0, mainY > 0 ? mainY + kSheetGap : 0, width, cancelY});
}

// --- Registry ---

std::vector<std::shared_ptr<AlertPanel>> AlertPanel::shownPanels() {
  // Strong pointers in the order shown, the latest last; panels already destroyed are left out.
  std::vector<std::shared_ptr<AlertPanel>> panels;
  for (const auto& weak : registry()) {
    if (auto panel = weak.lock()) panels.push_back(panel);
  }
  return panels;
}

void AlertPanel::setShown(bool shown) {
  if (shown == _shown) return;
  _shown = shown;
  auto& panels = registry();
  // Clears out expired entries along with this panel, so a panel is listed at most once and goes
  // to the end when shown again.
  std::erase_if(panels, [this](const auto& weak) {
    auto panel = weak.lock();
    return !panel || panel.get() == this;
  });
  if (shown) panels.push_back(std::static_pointer_cast<AlertPanel>(sharedView()));
}

void AlertPanel::resetForTesting() { registry().clear(); }

}  // namespace ui
