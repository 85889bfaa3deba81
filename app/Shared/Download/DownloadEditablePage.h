// The page inside the downloads container: it follows the container's edit
// button and says whether it has rows, so the container can hide the button.
#pragma once

#include <memory>

namespace ui {
class Button;
}  // namespace ui

class DownloadEditablePage {
 public:
  virtual ~DownloadEditablePage() = default;

  // Stores the button and enters or leaves edit mode by its selected flag.
  virtual void setEditBtn(const std::shared_ptr<ui::Button>& button) = 0;
  virtual bool hasRows() const = 0;
};
