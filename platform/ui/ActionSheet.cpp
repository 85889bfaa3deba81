/*
 * Keeps one flat list of button titles with two indexes marking the cancel and destructive ones,
 * and rebuilds the panel's entries from them after a change. Taps arrive from the base view, go to
 * the weakly held delegate, and then start the dismissal, whose stages are passed on to that same
 * delegate. An index is a position in the title list, whatever place the panel gives the button.
 */
#include "platform/ui/ActionSheet.h"

#include "platform/foundation/Device.h"

namespace ui {

// The idiom is read once here, so the panel's style stays fixed for the life of the sheet.
ActionSheet::ActionSheet()
    : AlertBaseView(foundation::Device::current().interfaceIdiom() == foundation::InterfaceIdiom::Pad
                        ? AlertPanel::Style::alert
                        : AlertPanel::Style::actionSheet) {}

std::shared_ptr<ActionSheet> ActionSheet::create(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                                                 std::optional<std::string> cancelButtonTitle,
                                                 std::optional<std::string> destructiveButtonTitle,
                                                 std::vector<std::string> otherButtonTitles) {
  std::shared_ptr<ActionSheet> sheet(new ActionSheet());
  // Needs the shared_ptr made above: the panel's callbacks hold a weak pointer to the sheet, which
  // a constructor could not supply.
  sheet->setupPanel();
  sheet->_title = std::move(title);
  sheet->_delegate = std::move(delegate);
  if (destructiveButtonTitle) {
    sheet->_buttonTitles.push_back(std::move(*destructiveButtonTitle));
    sheet->_destructiveIndex = 0;
  }
  for (auto& other : otherButtonTitles) sheet->_buttonTitles.push_back(std::move(other));
  if (cancelButtonTitle) {
    sheet->_buttonTitles.push_back(std::move(*cancelButtonTitle));
    // With "Delete" as destructive, "Copy" and "Move" as others and a cancel title, the indexes
    // are 0, 1, 2 and 3.
    sheet->_cancelIndex = sheet->numberOfButtons() - 1;
  }
  sheet->updatePanel();
  return sheet;
}

void ActionSheet::setTitle(std::string title) {
  _title = std::move(title);
  updatePanel();
}

// Appends after any cancel button, so existing indexes stay valid: with cancel at 3 the new button
// gets 4.
long ActionSheet::addButtonWithTitle(std::string title) {
  _buttonTitles.push_back(std::move(title));
  updatePanel();
  return numberOfButtons() - 1;
}

std::string ActionSheet::buttonTitleAtIndex(long index) const {
  if (index < 0 || index >= numberOfButtons()) return {};
  return _buttonTitles[static_cast<std::size_t>(index)];
}

void ActionSheet::setCancelButtonIndex(long index) {
  // An index outside the list clears the mark instead of keeping a stale one.
  _cancelIndex = index >= 0 && index < numberOfButtons() ? index : -1;
  updatePanel();
}

void ActionSheet::setDestructiveButtonIndex(long index) {
  _destructiveIndex = index >= 0 && index < numberOfButtons() ? index : -1;
  updatePanel();
}

long ActionSheet::firstOtherButtonIndex() const {
  for (long i = 0; i < numberOfButtons(); ++i) {
    if (i != _cancelIndex && i != _destructiveIndex) return i;
  }
  return -1;
}

void ActionSheet::updatePanel() {
  panel()->setTitle(_title);
  std::vector<AlertPanel::ButtonEntry> entries;
  for (long i = 0; i < numberOfButtons(); ++i) {
    AlertPanel::ButtonEntry entry;
    entry.title = _buttonTitles[static_cast<std::size_t>(i)];
    entry.index = i;
    if (i == _cancelIndex) entry.style = AlertPanel::ButtonStyle::cancel;
    // Runs after the cancel test, so destructive wins when both marks point at the same button.
    if (i == _destructiveIndex) entry.style = AlertPanel::ButtonStyle::destructive;
    entries.push_back(entry);
  }
  panel()->setButtons(std::move(entries));
  // The number of rows changes the panel's height, so a sheet on screen has to be placed again.
  if (isVisible()) setNeedsLayout();
}

void ActionSheet::showInView(const std::shared_ptr<View>& view) { showIn(view ? view->window() : nullptr); }

void ActionSheet::dismissWithClickedButtonIndex(long index, bool animated) { dismissWithIndex(index, animated); }

void ActionSheet::buttonTapped(long index) {
  // Taps during the fade-out are dropped, because isVisible() is already false by then.
  if (!isVisible()) return;
  auto protector = sharedView();
  if (auto delegate = _delegate.lock()) delegate->clickedButtonAtIndex(*this, index);
  // Does nothing if the delegate has already dismissed the sheet in the call above.
  dismissWithIndex(index, true);
}

void ActionSheet::backdropTapped() {
  // Without a cancel button a tap outside leaves the sheet up.
  if (_cancelIndex >= 0) buttonTapped(_cancelIndex);
}

void ActionSheet::willPresent() {
  if (auto delegate = _delegate.lock()) delegate->willPresentActionSheet(*this);
}

void ActionSheet::didPresent() {
  if (auto delegate = _delegate.lock()) delegate->didPresentActionSheet(*this);
}

void ActionSheet::willDismiss(long index) {
  if (auto delegate = _delegate.lock()) delegate->willDismissWithButtonIndex(*this, index);
}

void ActionSheet::didDismiss(long index) {
  if (auto delegate = _delegate.lock()) delegate->didDismissWithButtonIndex(*this, index);
}

}  // namespace ui
