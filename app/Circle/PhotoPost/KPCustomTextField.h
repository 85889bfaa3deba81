// A text field that reports every press of the backspace key, after the
// deletion, whether or not anything was deleted.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/TextField.h"

class KPCustomTextField : public ui::TextField {
 public:
  static std::shared_ptr<KPCustomTextField> create(const ui::Rect& frame);

  std::function<void()> deleteBtnHandler;
  void deleteBackward() override;

 protected:
  explicit KPCustomTextField(const ui::Rect& frame) : ui::TextField(frame) {}
};
