// The download manager's edit button: a plain button that tells its owner
// whenever its selected flag changes, whoever changed it.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Button.h"

class KPDownloadEditButton : public ui::Button {
 public:
  static std::shared_ptr<KPDownloadEditButton> create(const ui::Rect& frame);

  // Called with the new flag after every change of it.
  std::function<void(bool selected)> onSelectedChanged;

 protected:
  explicit KPDownloadEditButton(const ui::Rect& frame) : ui::Button(frame, ui::ButtonType::custom) {}
  void stateDidChange() override;

 private:
  bool _lastSelected = false;
};
