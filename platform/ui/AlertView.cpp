/*
 * Holds an alert's title, message, button titles and delegate, and copies them to the panel that
 * draws them. A button's index is its position in _buttonTitles; updatePanel may show the buttons
 * in another order but gives each entry its index, so a tap still reports the right one. Each
 * setter changes the stored state and then calls updatePanel, which rebuilds the button list from
 * scratch. Taps come in through buttonTapped, and the present and dismiss hooks pass their events
 * on to the delegate if it still exists.
 */
#include "platform/ui/AlertView.h"

namespace ui {

std::shared_ptr<AlertView> AlertView::create(std::string title, std::string message,
                                             std::weak_ptr<AlertViewDelegate> delegate,
                                             std::optional<std::string> cancelButtonTitle,
                                             std::vector<std::string> otherButtonTitles) {
  std::shared_ptr<AlertView> alert(new AlertView());
  // Must come before updatePanel, which writes to panel().
  alert->setupPanel();
  alert->_title = std::move(title);
  alert->_message = std::move(message);
  alert->_delegate = std::move(delegate);
  if (cancelButtonTitle) {
    alert->_buttonTitles.push_back(std::move(*cancelButtonTitle));
    alert->_cancelIndex = 0;
  }
  for (auto& other : otherButtonTitles) alert->_buttonTitles.push_back(std::move(other));
  alert->updatePanel();
  return alert;
}

void AlertView::setTitle(std::string title) {
  _title = std::move(title);
  updatePanel();
}

void AlertView::setMessage(std::string message) {
  _message = std::move(message);
  updatePanel();
}

long AlertView::addButtonWithTitle(std::string title) {
  _buttonTitles.push_back(std::move(title));
  updatePanel();
  // Appending leaves earlier indexes, and so _cancelIndex, pointing at the same buttons.
  return numberOfButtons() - 1;
}

std::string AlertView::buttonTitleAtIndex(long index) const {
  if (index < 0 || index >= numberOfButtons()) return {};
  return _buttonTitles[static_cast<std::size_t>(index)];
}

void AlertView::setCancelButtonIndex(long index) {
  // Keeps _cancelIndex either -1 or a valid position: with two buttons, 2 is stored as -1 and no
  // button is styled as cancel.
  _cancelIndex = index >= 0 && index < numberOfButtons() ? index : -1;
  updatePanel();
}

long AlertView::firstOtherButtonIndex() const {
  for (long i = 0; i < numberOfButtons(); ++i) {
    if (i != _cancelIndex) return i;
  }
  return -1;
}

void AlertView::updatePanel() {
  panel()->setTitle(_title);
  panel()->setMessage(_message);
  std::vector<AlertPanel::ButtonEntry> entries;
  std::optional<AlertPanel::ButtonEntry> cancel;
  for (long i = 0; i < numberOfButtons(); ++i) {
    AlertPanel::ButtonEntry entry;
    entry.title = _buttonTitles[static_cast<std::size_t>(i)];
    entry.index = i;
    if (i == _cancelIndex) {
      entry.style = AlertPanel::ButtonStyle::cancel;
      cancel = entry;
    } else {
      entries.push_back(entry);
    }
  }
  // Two buttons: cancel on the left; more: cancel at the bottom.
  if (cancel) {
    // Titles {Cancel, OK} with cancel 0 leave one entry, so cancel goes in front; {Cancel, A, B}
    // gives A, B, Cancel. A lone cancel button takes the other branch.
    if (entries.size() == 1) {
      entries.insert(entries.begin(), *cancel);
    } else {
      entries.push_back(*cancel);
    }
  }
  panel()->setButtons(std::move(entries));
  if (isVisible()) setNeedsLayout();
}

void AlertView::show() { showIn(nullptr); }

void AlertView::dismissWithClickedButtonIndex(long index, bool animated) { dismissWithIndex(index, animated); }

void AlertView::buttonTapped(long index) {
  if (!isVisible()) return;
  // The delegate or onClick may drop the last outside reference to this alert; this one keeps it
  // alive until the dismiss call returns.
  auto protector = sharedView();
  if (auto delegate = _delegate.lock()) delegate->clickedButtonAtIndex(*this, index);
  if (onClick) onClick(*this, index);
  dismissWithIndex(index, true);
}

void AlertView::willPresent() {
  if (auto delegate = _delegate.lock()) delegate->willPresentAlertView(*this);
}

void AlertView::didPresent() {
  if (auto delegate = _delegate.lock()) delegate->didPresentAlertView(*this);
}

void AlertView::willDismiss(long index) {
  if (auto delegate = _delegate.lock()) delegate->willDismissWithButtonIndex(*this, index);
}

void AlertView::didDismiss(long index) {
  if (auto delegate = _delegate.lock()) delegate->didDismissWithButtonIndex(*this, index);
}

}  // namespace ui
