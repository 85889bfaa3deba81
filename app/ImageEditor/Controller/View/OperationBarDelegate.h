// What the operation bar asks of its edit page.
#pragma once

#include <cstdint>

namespace ui {
class Button;
}

class OperationBarDelegate {
 public:
  virtual ~OperationBarDelegate() = default;
  virtual void deleteButtonDidClick(ui::Button& /*button*/) {}
  virtual void eraserButtonDidClick(ui::Button& /*button*/) {}
  // Whether undo stays possible.
  virtual bool cancelButtonDidClick(ui::Button& /*button*/) { return false; }
  virtual void textButtonDidClick(ui::Button& /*button*/) {}
  virtual void fontSizeButtonDidClick(ui::Button& /*button*/, std::int64_t /*increment*/) {}
  virtual void dialogButtonDidClick(ui::Button& /*button*/, std::int64_t /*style*/) {}
  virtual void addButtonDidClick(ui::Button& /*button*/) {}
};
