/*
 * Adds speech bubbles to the canvas, tracks which one is selected and edits its text through a
 * shared input view. DialogView notifications drive it: a change note replaces the selection, and
 * a tap note also opens or closes the input. Confirmed text passes through the word filter before
 * it reaches the bubble. readyToReceiveNotification must run before any of these notes are heard.
 */
#include "app/ImageEditor/Controller/TextTool.h"

#include <algorithm>

#include "app/General/Utility/FilterListMgr.h"
#include "app/ImageEditor/Controller/View/DialogView.h"
#include "app/ImageEditor/Controller/View/TextInputView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextView.h"

TextTool::TextTool(const std::shared_ptr<ui::View>& workingView) : _workingView(workingView) {}

// The subscriptions and onConfirm capture this tool as a raw pointer, so they are cleared first.
// The input view may live on in the page's view tree after the tool is gone.
TextTool::~TextTool() {
  _didChange = {};
  _didTap = {};
  if (_textInputView) _textInputView->onConfirm = nullptr;
  if (DialogView::activeTextView()) DialogView::setActiveTextView(nullptr);
}

void TextTool::readyToReceiveNotification() {
  BaseTool::setActive(true);
  auto& center = foundation::NotificationCenter::defaultCenter();
  // The page owns the tool; the subscriptions end with it.
  _didChange = center.addObserver(DialogView::kDidChangeNotification, [this](const foundation::Notification& note) {
    const auto* bubble = note.objectAs<std::shared_ptr<DialogView>>();
    setSelectedDialogView(bubble ? *bubble : nullptr);
  });
  _didTap = center.addObserver(DialogView::kDidTapNotification, [this](const foundation::Notification& note) {
    // Taps are ignored while the tool is inactive, whereas the change handler above follows the
    // selection regardless.
    if (!isActive()) return;
    const auto* bubble = note.objectAs<std::shared_ptr<DialogView>>();
    setSelectedDialogView(bubble ? *bubble : nullptr);
    beginTextEditting();
  });
}

void TextTool::addTextView() {
  auto canvas = _workingView.lock();
  if (!canvas) return;
  auto bubble = DialogView::create();
  canvas->addSubview(bubble);
  DialogView::setActiveTextView(bubble);
  const auto area = canvas->bounds();
  bubble->setCenter({area.x() + area.width() / 2, area.y() + area.height() / 2});
  // The smaller ratio wins, so the bubble fits within 80% of the canvas width and 20% of its
  // height. On a 400 by 600 canvas a 200 by 100 bubble gets min(1.6, 1.2) = 1.2.
  const double factor = std::min(0.8 * area.width() / bubble->bounds().width(),
                                 0.2 * area.height() / bubble->bounds().height());
  bubble->setScale(factor);
}

void TextTool::changeDialogViewFontSizeWithIncrement(std::int64_t increment) {
  if (auto bubble = selectedDialogView()) bubble->changeFontSizeWithIncrement(increment);
}

void TextTool::changeDialogViewStyleWithIndex(std::int64_t index) {
  if (auto bubble = selectedDialogView()) bubble->changeStyleWithIndex(index);
}

// The input view is created on first use and then kept. It is added to the canvas's parent, not
// the canvas, so a snapshot of the canvas does not include it.
std::shared_ptr<TextInputView> TextTool::textInputView() {
  if (_textInputView) return _textInputView;
  auto canvas = _workingView.lock();
  auto page = canvas ? canvas->superview() : nullptr;
  _textInputView = TextInputView::create();
  _textInputView->onConfirm = [this](const std::string& text) {
    // The bubble is looked up on confirmation, not when the input opened, so the text goes to
    // whichever bubble is selected by then.
    auto bubble = selectedDialogView();
    if (!bubble) return;
    bubble->setText(FilterListMgr::shareInstance().GetFilterStrAndRes(text)->ResStr);
  };
  if (page) page->addSubview(_textInputView);
  _textInputView->setHidden(true);
  return _textInputView;
}

// This works as a toggle: a call while the input is showing hides it, drops the keyboard and
// leaves the bubble's text untouched.
void TextTool::beginTextEditting() {
  if (_textInputView && !_textInputView->isHidden()) {
    _textInputView->setHidden(true);
    _textInputView->textView()->resignFirstResponder();
    return;
  }
  auto entry = textInputView();
  entry->setHidden(false);
  if (auto parent = entry->superview()) parent->bringSubviewToFront(entry);
  auto bubble = selectedDialogView();
  // Without a selection the field is emptied, so text from the previous bubble does not linger.
  entry->setText(bubble ? bubble->text() : std::string());
  entry->textView()->becomeFirstResponder();
}

void TextTool::setActive(bool active) {
  BaseTool::setActive(active);
  if (active) return;
  if (_textInputView) _textInputView->setHidden(true);
  // The bubble is deactivated before the selection is cleared, since afterwards the tool could no
  // longer reach it.
  if (auto bubble = selectedDialogView()) bubble->setActive(false);
  setSelectedDialogView(nullptr);
}

// The field is updated before the callback runs, so a listener that asks the tool sees the new
// selection. Clearing is reported as well, with a null bubble.
void TextTool::setSelectedDialogView(const std::shared_ptr<DialogView>& bubble) {
  _selectedDialogView = bubble;
  if (onSelectedDialogViewChange) onSelectedDialogViewChange(bubble);
}
