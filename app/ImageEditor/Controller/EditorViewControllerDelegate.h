// What an edit page asks of its pager.
#pragma once

#include <memory>

#include "platform/graphics/Forward.h"

namespace ui {
class Button;
}
class BaseEditorViewController;

class EditorViewControllerDelegate {
 public:
  virtual ~EditorViewControllerDelegate() = default;
  // Inserts page right after `after`.
  virtual void addViewController(const std::shared_ptr<BaseEditorViewController>& page,
                                 BaseEditorViewController& after) = 0;
  virtual void deleteViewController(BaseEditorViewController& page) = 0;
  // The tapped turn button (tag 0 back, 1 forward) of page.
  virtual void pageTurning(ui::Button& button, BaseEditorViewController& page) = 0;
  // One page's composed picture during a hand-off, or nullptr.
  virtual void callbackSynthesisNewImage(std::shared_ptr<const graphics::Image> image) = 0;
};
