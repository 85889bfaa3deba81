/*
 * Compares the selected flag with the last one seen at each state change and tells the observers
 * only when it differs.
 */
#include "app/BookCase/BookCaseEditButton.h"

std::shared_ptr<BookCaseEditButton> BookCaseEditButton::create(const ui::Rect& frame) {
  return std::shared_ptr<BookCaseEditButton>(new BookCaseEditButton(frame));
}

foundation::Subscription BookCaseEditButton::observeSelected(SelectedObserver observer) {
  return _selectedObservers.add(std::move(observer));
}

void BookCaseEditButton::stateDidChange() {
  ui::Button::stateDidChange();
  const bool selected = isSelected();
  if (selected == _lastSelected) return;
  const bool oldValue = _lastSelected;
  // Stored before notifying, so an observer that changes the selection again is compared with the
  // new value.
  _lastSelected = selected;
  _selectedObservers.notify(oldValue, selected);
}
