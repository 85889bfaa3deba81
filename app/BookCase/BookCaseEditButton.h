// The edit button a bookcase container hands to its pages: a button whose
// changes of `selected` can be observed, whoever makes them (a tap, the
// container, or a page closing its edit mode).
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/ObserverList.h"
#include "platform/foundation/Subscription.h"
#include "platform/ui/Button.h"

class BookCaseEditButton : public ui::Button {
 public:
  using SelectedObserver = std::function<void(bool oldValue, bool newValue)>;

  static std::shared_ptr<BookCaseEditButton> create(const ui::Rect& frame = {});

  // Called after every change of `selected`, in joining order.
  [[nodiscard]] foundation::Subscription observeSelected(SelectedObserver observer);

 protected:
  explicit BookCaseEditButton(const ui::Rect& frame) : ui::Button(frame, ui::ButtonType::custom) {}
  void stateDidChange() override;

 private:
  bool _lastSelected = false;
  foundation::ObserverList<bool, bool> _selectedObservers;
};
