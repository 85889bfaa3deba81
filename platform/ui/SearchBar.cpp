/*
 * Wraps a text field and a cancel button and reports what happens in them to the search bar's
 * delegate. Both parts are made together by ensureParts on first need, since the bar has no shared
 * owner yet while its constructor runs. Editing questions and the return key travel through
 * FieldRelay, while text changes and cancel taps arrive through control event handlers. Each route
 * locks a weak reference to the bar first, so an event that comes after the bar is gone does
 * nothing.
 */
#include "platform/ui/SearchBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace ui {

// Hands the field's delegate questions on to the search bar's delegate.
class SearchBar::FieldRelay : public TextFieldDelegate {
 public:
  // The reference is weak because the bar owns the relay; a strong one would form a cycle and
  // neither would be freed.
  explicit FieldRelay(std::weak_ptr<SearchBar> bar) : _bar(std::move(bar)) {}

  bool textFieldShouldBeginEditing(TextField&) override {
    auto [bar, d] = parties();
    // Without a delegate the answer is yes, so a bar that nobody listens to can still be edited.
    return !d || d->searchBarShouldBeginEditing(*bar);
  }
  void textFieldDidBeginEditing(TextField&) override {
    auto [bar, d] = parties();
    if (d) d->searchBarTextDidBeginEditing(*bar);
  }
  bool textFieldShouldEndEditing(TextField&) override {
    auto [bar, d] = parties();
    return !d || d->searchBarShouldEndEditing(*bar);
  }
  void textFieldDidEndEditing(TextField&) override {
    auto [bar, d] = parties();
    if (d) d->searchBarTextDidEndEditing(*bar);
  }
  bool shouldChangeCharactersInRange(TextField&, foundation::text::Range range, const std::string& string) override {
    auto [bar, d] = parties();
    return !d || d->shouldChangeTextInRange(*bar, range, string);
  }
  bool textFieldShouldReturn(TextField&) override {
    auto [bar, d] = parties();
    if (d) d->searchBarSearchButtonClicked(*bar);
    // The answer is true whether or not a delegate was there to hear of the search.
    return true;
  }

 private:
  // Returns strong pointers to both, so bar and delegate stay alive while a callback runs. The
  // delegate is looked up on each call, so a later setDelegate takes effect at once. A non-null
  // delegate implies a non-null bar, which is why callers test just the delegate before using
  // *bar.
  std::pair<std::shared_ptr<SearchBar>, std::shared_ptr<SearchBarDelegate>> parties() const {
    auto bar = _bar.lock();
    return {bar, bar ? bar->delegate() : nullptr};
  }
  std::weak_ptr<SearchBar> _bar;
};

std::shared_ptr<SearchBar> SearchBar::create(const Rect& frame) {
  Rect sized = frame;
  // A zero height means "use the default": an empty frame becomes 0 by 44, while a given height
  // such as 56 is kept.
  if (sized.height() == 0) sized.size.height = kDefaultHeight;
  return std::shared_ptr<SearchBar>(new SearchBar(sized));
}

SearchBar::SearchBar(const Rect& frame) : View(frame) { setBackgroundColor(graphics::Color::hex(0xc9c9ce)); }

SearchBar::~SearchBar() = default;

void SearchBar::ensureParts() {
  // _field stands for all the parts, so later calls return here and the handlers are added once.
  if (_field) return;
  std::weak_ptr<SearchBar> weak = std::static_pointer_cast<SearchBar>(sharedView());
  _relay = std::make_shared<FieldRelay>(weak);
  _field = TextField::create();
  _field->setBorderStyle(TextBorderStyle::roundedRect);
  _field->setFont(graphics::Font::systemFont(14));
  _field->setReturnKeyType(ReturnKeyType::search);
  _field->setClearButtonMode(TextFieldViewMode::whileEditing);
  _field->setDelegate(_relay);
  // The handler lives in the field, which the bar owns, so it captures the bar weakly to avoid a
  // cycle.
  _field->addTarget(ControlEvents::editingChanged, [weak](Control& control) {
    auto bar = weak.lock();
    if (!bar) return;
    if (auto d = bar->delegate()) d->textDidChange(*bar, static_cast<TextField&>(control).text());
  });
  addSubview(_field);
  _cancelButton = Button::create(ButtonType::system);
  _cancelButton->setTitle("Cancel");
  _cancelButton->setHidden(!_showsCancelButton);
  _cancelButton->addTarget(ControlEvents::touchUpInside, [weak](Control&) {
    auto bar = weak.lock();
    if (!bar) return;
    if (auto d = bar->delegate()) d->searchBarCancelButtonClicked(*bar);
  });
  addSubview(_cancelButton);
}

std::shared_ptr<TextField> SearchBar::searchField() {
  ensureParts();
  return _field;
}

std::shared_ptr<Button> SearchBar::cancelButton() {
  ensureParts();
  return _cancelButton;
}

const std::string& SearchBar::text() const {
  static const std::string kEmpty;
  // Reading the text does not create the field. The empty string is static because a reference to
  // it is returned.
  return _field ? _field->text() : kEmpty;
}

void SearchBar::setText(std::string text) { searchField()->setText(std::move(text)); }

const std::string& SearchBar::placeholder() const {
  static const std::string kEmpty;
  return _field ? _field->placeholder() : kEmpty;
}

void SearchBar::setPlaceholder(std::string placeholder) { searchField()->setPlaceholder(std::move(placeholder)); }

void SearchBar::setShowsCancelButton(bool shows, bool /*animated*/) {
  // Stored before cancelButton(), which may build the button from this flag; layoutSubviews reads
  // it too, to set the field's width.
  _showsCancelButton = shows;
  cancelButton()->setHidden(!shows);
  setNeedsLayout();
}

void SearchBar::setCancelButtonTitle(std::string title) { cancelButton()->setTitle(std::move(title)); }

void SearchBar::setSearchBarStyle(SearchBarStyle style) {
  _style = style;
  if (style == SearchBarStyle::minimal) setBackgroundColor(graphics::Color::clear());
}

void SearchBar::setBarTintColor(std::optional<graphics::Color> color) {
  _barTintColor = color;
  if (color) setBackgroundColor(*color);
}

bool SearchBar::isEditing() const { return _field && _field->isEditing(); }

bool SearchBar::becomeFirstResponder() { return searchField()->becomeFirstResponder(); }

// With no field there is no keyboard to give up, so this succeeds without creating one.
bool SearchBar::resignFirstResponder() { return !_field || _field->resignFirstResponder(); }

Size SearchBar::sizeThatFits(Size size) const { return {size.width, kDefaultHeight}; }

void SearchBar::layoutSubviews() {
  ensureParts();
  Rect bounds = this->bounds();
  // In a bar 320 by 44 the field spans x 8 to 312 and is 30 high. With the cancel button shown,
  // the button takes 260 to 320 and the field ends at 260.
  double right = bounds.width() - 8;
  if (_showsCancelButton) {
    _cancelButton->setFrame(Rect(bounds.width() - kCancelButtonWidth, 0, kCancelButtonWidth, bounds.height()));
    right = bounds.width() - kCancelButtonWidth;
  }
  // The limits at zero keep a very small bar from giving the field a negative size.
  _field->setFrame(Rect(8, 7, std::max(0.0, right - 8), std::max(0.0, bounds.height() - 14)));
}

}  // namespace ui
