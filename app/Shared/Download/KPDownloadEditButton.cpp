/*
 * Narrows the button's general state changes down to flips of the selected flag, by comparing with
 * the flag last reported.
 */
#include "app/Shared/Download/KPDownloadEditButton.h"

std::shared_ptr<KPDownloadEditButton> KPDownloadEditButton::create(const ui::Rect& frame) {
  return std::shared_ptr<KPDownloadEditButton>(new KPDownloadEditButton(frame));
}

void KPDownloadEditButton::stateDidChange() {
  ui::Button::stateDidChange();
  if (isSelected() == _lastSelected) return;
  // Stored before the call, so a state change made inside the callback does not report the same
  // flip twice.
  _lastSelected = isSelected();
  if (onSelectedChanged) onSelectedChanged(_lastSelected);
}
