/*
 * Lets the user build a short list of tags by typing, by tapping recent ones or by deleting chips,
 * and hands it to tagBlock when the user is done. The tag array is the source of truth: each
 * change edits it and then calls layoutChips, which rebuilds the chips from it. At most one of two
 * text fields has the keyboard, the visible one for typing or a hidden one that catches the delete
 * key for a selected chip. Actions that leave the typing field first go through commitOnTheSide,
 * so typed text is kept if there is room. Finishing also updates the stored list of recent tags.
 */
#include "app/Circle/PhotoPost/PlazaAddTagVC.h"

#include <algorithm>

#include "app/Circle/PhotoPost/KPCustomTextField.h"
#include "app/Circle/PhotoPost/PhotoPostViewControler.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

const char* const kTagColours[] = {"ffada7", "6ed8ff", "ffb993"};

// Positions past the third reuse the last colour, so the index stays inside the table.
graphics::Color tagColour(std::size_t position) {
  return FatherViewController::changeColorToRGB(kTagColours[std::min<std::size_t>(position, 2)]);
}

// Measures with the same 9 point font the chips and history buttons use; change them together or
// the titles no longer fit.
double tagTextWidth(const std::string& text) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(9));
  label->setText(text);
  label->sizeToFit();
  return label->frame().width();
}

void styleChip(ui::Button& chip, std::size_t position, bool selected) {
  const auto colour = tagColour(position);
  chip.layer()->setBorderWidth(1);
  chip.layer()->setBorderColor(colour);
  chip.layer()->setCornerRadius(5);
  chip.setBackgroundColor(selected ? colour : graphics::Color::clear());
  chip.setTitleColor(selected ? graphics::Color::whiteColor() : colour);
}

}  // namespace

std::shared_ptr<PlazaAddTagVC> PlazaAddTagVC::create() { return std::shared_ptr<PlazaAddTagVC>(new PlazaAddTagVC()); }

std::shared_ptr<PlazaAddTagVC> PlazaAddTagVC::self() { return std::static_pointer_cast<PlazaAddTagVC>(sharedController()); }

// Reads the first value of each entry and ignores its key. Positions in the result match those in
// the tag array because appendTag only adds one-entry objects.
std::vector<std::string> PlazaAddTagVC::tagTexts() const {
  std::vector<std::string> texts;
  for (const auto& entry : _tagInfoArray) {
    if (entry.is_object() && !entry.empty()) texts.push_back(foundation::stringValue(entry.begin().value()));
  }
  return texts;
}

void PlazaAddTagVC::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("添加标签");
  view()->setBackgroundColor(graphics::Color::hex(0xf3f3f3));
  const double width = ui::Screen::mainScreen().bounds().width();
  auto weak = std::weak_ptr<PlazaAddTagVC>(self());

  _rightButton = ui::Button::create(ui::Rect{0, 0, 40, 22});
  _rightButton->setTitle(std::string("完成"));
  _rightButton->titleLabel()->setFont(graphics::Font::systemFont(14, graphics::FontWeight::bold));
  _rightButton->setTitleColor(graphics::Color::hex(0xdfdfdf));
  _rightButton->setTitleColor(graphics::Color::hex(0xffc107), ui::ControlState::selected);
  _rightButton->setEnabled(false);
  _rightButton->setAccessibilityIdentifier("addTag.done");
  _rightButton->onClick = [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->finish();
  };
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(_rightButton));

  _backView = ui::View::create(ui::Rect{0, 0, width, 100});
  _backView->setBackgroundColor(graphics::Color::whiteColor());
  _backView->setAccessibilityIdentifier("addTag.area");
  _placeHoldLabel = ui::Label::create(ui::Rect{12, 16, 120, 20});
  _placeHoldLabel->setText("输入标签");
  _placeHoldLabel->setTextColor(graphics::Color::hex(0x999999));
  _placeHoldLabel->setFont(graphics::Font::systemFont(15));
  _backView->addSubview(_placeHoldLabel);
  _backView->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
    if (auto screen = weak.lock()) {
      if (!screen->_inputField) screen->openInputField();
    }
  }));
  view()->addSubview(_backView);

  // Sorted by the number in the key, since as text "10" would come before "2". appendTag then
  // numbers afresh from 0, so keys 1 and 3 become 0 and 1.
  std::vector<std::pair<int, std::string>> initial;
  if (initialTags.is_object()) {
    for (const auto& [key, value] : initialTags.items()) initial.emplace_back(std::atoi(key.c_str()), foundation::stringValue(value));
  }
  std::sort(initial.begin(), initial.end());
  for (const auto& [position, text] : initial) appendTag(text);
  // Comes before buildHistory, which places itself under the tag area and so needs its final
  // height.
  layoutChips();
  buildHistory();
  refreshRightButton();
}

// The key is the tag's position at the time of adding, so the keys run from 0 without gaps as long
// as tags are only added at the end.
void PlazaAddTagVC::appendTag(const std::string& text) {
  Value entry = Value::object();
  entry[std::to_string(_tagInfoArray.size())] = text;
  _tagInfoArray.push_back(entry);
}

// Flows the chips from left to right and puts the open input field after the last one. The next
// chip starts 26 points after the previous one's end: three chips 30 wide start at 17, 73 and 129.
// The field would then start at 185, and on a 320 wide area 185 + 150 passes the edge, so it moves
// to the next row at y 61.
void PlazaAddTagVC::layoutChips() {
  for (const auto& chip : _chips) chip->removeFromSuperview();
  _chips.clear();
  const double width = _backView->bounds().width();
  double x = 17;
  double y = 21;
  const auto texts = tagTexts();
  auto weak = std::weak_ptr<PlazaAddTagVC>(self());
  for (std::size_t position = 0; position < texts.size(); ++position) {
    const double chipWidth = tagTextWidth(texts[position]);
    if (x + chipWidth >= width) {
      x = 17;
      y += 40;
    }
    auto chip = ui::Button::create(ui::Rect{x, y, chipWidth, 18});
    chip->setTitle(texts[position]);
    chip->titleLabel()->setFont(graphics::Font::systemFont(9));
    styleChip(*chip, position, static_cast<long>(position) == _selectTagIndex);
    chip->setAccessibilityIdentifier("addTag.chip." + std::to_string(position));
    chip->onClick = [weak, position](ui::Control&) {
      if (auto screen = weak.lock()) screen->selectChip(position);
    };
    _backView->addSubview(chip);
    _chips.push_back(chip);
    x += chipWidth + 26;
  }
  if (_inputField) {
    if (x + 150 >= width) {
      x = 17;
      y += 40;
    }
    _inputField->setFrame({x, y, 150, 18});
  }
  // The area grows when the last row comes within 10 points of its bottom, and it does not shrink
  // again. From a height of 100, a row at y 61 ends at 79 and fits; one at y 101 ends at 119 and
  // makes the height 147.
  const double bottom = y + 18;
  if (bottom >= _backView->bounds().height() - 10) {
    auto frame = _backView->frame();
    frame.size.height = bottom + 28;
    _backView->setFrame(frame);
  }
  _placeHoldLabel->setHidden(!texts.empty() || _inputField);
  // Still null during the first layout in viewDidLoad; later the history moves down with the tag
  // area.
  if (_historyView) {
    auto frame = _historyView->frame();
    frame.origin.y = _backView->frame().maxY();
    _historyView->setFrame(frame);
  }
}

void PlazaAddTagVC::buildHistory() {
  const Value history = foundation::UserDefaults::standardUserDefaults().arrayForKey(kHistoryKey);
  const auto screen = ui::Screen::mainScreen().bounds();
  if (!history.is_array() || history.empty()) {
    _historyView = ui::View::create(ui::Rect{0, _backView->frame().maxY(), 0, 0});
    view()->addSubview(_historyView);
    return;
  }
  _historyView = ui::View::create(ui::Rect{0, _backView->frame().maxY(), screen.width(), screen.height() - 164});
  auto label = ui::Label::create();
  label->setText("常用标签:");
  label->setFont(graphics::Font::systemFont(13));
  label->sizeToFit();
  label->setFrame({12, 12, label->frame().width(), label->frame().height()});
  _historyView->addSubview(label);
  double x = 12;
  double y = label->frame().maxY() + 12;
  auto weak = std::weak_ptr<PlazaAddTagVC>(self());
  for (std::size_t index = 0; index < std::min<std::size_t>(history.size(), 3); ++index) {
    const std::string text = foundation::stringValue(history[index]);
    const double buttonWidth = tagTextWidth(text) + 5;
    if (x + buttonWidth > screen.width()) {
      x = 12;
      y += 40;
    }
    auto button = ui::Button::create(ui::Rect{x, y, buttonWidth, 15});
    button->setTitle(text);
    button->titleLabel()->setFont(graphics::Font::systemFont(9));
    styleChip(*button, index, false);
    button->setTag(static_cast<long>(index));
    button->setAccessibilityIdentifier("addTag.history." + std::to_string(index));
    // Holds the text itself, not its index, so the button does not depend on the stored list later
    // on.
    button->onClick = [weak, text](ui::Control&) {
      if (auto screen = weak.lock()) screen->takeHistoryTag(text);
    };
    _historyView->addSubview(button);
    _historyButtons.push_back(button);
    x += buttonWidth + 10 + 8;
  }
  view()->addSubview(_historyView);
}

// Only tags already in the list count; text still in the input field does not enable the button.
void PlazaAddTagVC::refreshRightButton() {
  const bool any = !_tagInfoArray.empty();
  _rightButton->setSelected(any);
  _rightButton->setEnabled(any);
}

// Expects no input field to be open; callers check or close it first. The frame given at creation
// is provisional, and the second layoutChips moves the field behind the last chip.
void PlazaAddTagVC::openInputField() {
  _selectTagIndex = -1;
  layoutChips();
  _inputField = KPCustomTextField::create(ui::Rect{17, 21, 150, 18});
  _inputField->setFont(graphics::Font::systemFont(9));
  _inputField->setTextColor(graphics::Color::hex(0x333333));
  _inputField->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(self()));
  _inputField->setAccessibilityIdentifier("addTag.input");
  auto weak = std::weak_ptr<PlazaAddTagVC>(self());
  _inputField->addTarget(ui::ControlEvents::editingChanged, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->inputChanged();
  });
  // Delete in an empty field closes it and selects the last chip, so a further delete removes that
  // tag. The field is reset before selectChip, which would otherwise try to commit it.
  _inputField->deleteBtnHandler = [weak] {
    auto screen = weak.lock();
    if (!screen || !screen->_inputField || !screen->_inputField->text().empty()) return;
    screen->_inputField->removeFromSuperview();
    screen->_inputField.reset();
    if (!screen->_chips.empty()) screen->selectChip(screen->_chips.size() - 1);
  };
  _backView->addSubview(_inputField);
  layoutChips();
  _inputField->becomeFirstResponder();
}

// Warns on each edit past the limit but leaves the text alone; commitInput does the cutting. The
// length is in UTF-16 units, so a common Chinese character counts as one and most emoji as two or
// more.
void PlazaAddTagVC::inputChanged() {
  if (!_inputField) return;
  foundation::debugLog("text changed: " + _inputField->text());
  if (foundation::text::utf16Length(_inputField->text()) > kMaxTagLength) {
    ui::AlertView::create("提醒", "标签不能超过15个字", {}, std::string("OK"))->show();
  }
  layoutChips();
}

bool PlazaAddTagVC::textFieldShouldBeginEditing(ui::TextField& textField) {
  return &textField == _inputField.get() || &textField == _placeholderTF.get();
}

bool PlazaAddTagVC::textFieldShouldReturn(ui::TextField& textField) {
  if (&textField == _inputField.get()) commitInput(true);
  return true;
}

// Turns the typed text into a tag. openNext is for the return key: it refreshes the done button
// and opens a fresh field for the next tag. With false both are left to the caller.
void PlazaAddTagVC::commitInput(bool openNext) {
  if (!_inputField) return;
  // Checked before the field is closed, so with a full list the user keeps the field and its text.
  if (_tagInfoArray.size() >= kMaxTags) {
    UIViewControllerKP_helper::showCenterMessage(*this, kTooManyText, 1.5);
    return;
  }
  // Read before the field is released. Trimming below only decides whether there is anything to
  // add; the tag keeps its outer spaces.
  const std::string text = _inputField->text();
  _inputField->resignFirstResponder();
  _inputField->removeFromSuperview();
  _inputField.reset();
  if (PhotoPostViewControler::trimmedText(text).empty()) {
    UIViewControllerKP_helper::showCenterMessage(*this, kEmptyText, 1.5);
    layoutChips();
    return;
  }
  appendTag(foundation::text::prefix(text, kMaxTagLength));
  layoutChips();
  if (!openNext) return;
  refreshRightButton();
  openInputField();
}

// Closes the input field when the user turns to something else. Blank text, or text with no room
// left in the list, is dropped silently; both are tested here first, so commitInput shows no
// message on this path.
void PlazaAddTagVC::commitOnTheSide() {
  if (!_inputField) return;
  const std::string text = _inputField->text();
  if (!PhotoPostViewControler::trimmedText(text).empty() && _tagInfoArray.size() < kMaxTags) {
    commitInput(false);
    return;
  }
  _inputField->removeFromSuperview();
  _inputField.reset();
  layoutChips();
}

// The commit can only add a tag at the end, so index still means the same chip afterwards.
void PlazaAddTagVC::selectChip(std::size_t index) {
  commitOnTheSide();
  if (index >= _tagInfoArray.size()) return;
  _selectTagIndex = static_cast<long>(index);
  foundation::debugLog("被选中的标签序号为：" + std::to_string(index));
  layoutChips();
  // A one point field outside the visible area, made once and reused. It takes the keyboard so
  // that the delete key reaches deleteSelectedChip, and whatever is typed into it is wiped at
  // once.
  if (!_placeholderTF) {
    _placeholderTF = KPCustomTextField::create(ui::Rect{-1, -1, 1, 1});
    _placeholderTF->setTextColor(graphics::Color::clear());
    _placeholderTF->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(self()));
    _placeholderTF->setAccessibilityIdentifier("addTag.selection");
    auto weak = std::weak_ptr<PlazaAddTagVC>(self());
    _placeholderTF->addTarget(ui::ControlEvents::editingChanged, [weak](ui::Control&) {
      if (auto screen = weak.lock()) screen->_placeholderTF->setText("");
    });
    _placeholderTF->deleteBtnHandler = [weak] {
      if (auto screen = weak.lock()) screen->deleteSelectedChip();
    };
    view()->addSubview(_placeholderTF);
  }
  _placeholderTF->setText("");
  _placeholderTF->becomeFirstResponder();
}

void PlazaAddTagVC::deleteSelectedChip() {
  if (_selectTagIndex < 0 || _selectTagIndex >= static_cast<long>(_tagInfoArray.size())) return;
  _placeholderTF->resignFirstResponder();
  // The list is rebuilt rather than erased from, so that the keys stay without gaps: removing b
  // from a, b, c leaves a under 0 and c under 1. The texts are copied before the array is emptied.
  const auto texts = tagTexts();
  _tagInfoArray = Value::array();
  for (std::size_t index = 0; index < texts.size(); ++index) {
    if (static_cast<long>(index) != _selectTagIndex) appendTag(texts[index]);
  }
  _selectTagIndex = -1;
  openInputField();
  refreshRightButton();
}

// Typed text is committed first and counts towards the limit: with one place left it takes that
// place, and the tapped tag is refused.
void PlazaAddTagVC::takeHistoryTag(const std::string& text) {
  commitOnTheSide();
  if (_tagInfoArray.size() >= kMaxTags) {
    UIViewControllerKP_helper::showMessage(*this, kTooManyText);
    return;
  }
  appendTag(text);
  _selectTagIndex = -1;
  layoutChips();
  refreshRightButton();
}

void PlazaAddTagVC::finish() {
  // Keeps the screen alive to the end of the method, even if tagBlock or the pop releases its last
  // other owner.
  auto protector = self();
  if (tagBlock) tagBlock(_tagInfoArray);
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  const Value stored = defaults.arrayForKey(kHistoryKey);
  std::vector<std::string> history;
  if (stored.is_array()) {
    for (const auto& entry : stored) history.push_back(foundation::stringValue(entry));
  }
  const std::vector<std::string> before = history;
  // Each tag goes to the front, so the last one ends up first, and a tag already stored moves
  // instead of appearing twice. With x, a, y stored and the tags a, b, the list becomes a, x, y,
  // then b, a, x, y, and is cut to b, a, x.
  for (const auto& text : tagTexts()) {
    if (std::find(before.begin(), before.end(), text) != before.end()) {
      history.erase(std::remove(history.begin(), history.end(), text), history.end());
    }
    history.insert(history.begin(), text);
  }
  if (history.size() > 3) history.resize(3);
  Value saved = Value::array();
  for (const auto& text : history) saved.push_back(text);
  defaults.setObject(kHistoryKey, saved);
  if (auto navigation = navigationController()) navigation->popViewController(true);
}
