// A bookcase page that follows its container's edit button: in edit mode
// while the button is selected.
#pragma once

#include <memory>

namespace ui {
class Button;
}  // namespace ui

class EditButtonFollower {
 public:
  virtual ~EditButtonFollower() = default;

  // Keeps the button, then opens edit mode while it is selected, else closes it.
  void setEditBtn(const std::shared_ptr<ui::Button>& button);
  std::shared_ptr<ui::Button> editBtn() const { return _editBtn.lock(); }

  virtual void openTheEditMode() = 0;
  virtual void closeTheEditMode() = 0;

 private:
  std::weak_ptr<ui::Button> _editBtn;
};
