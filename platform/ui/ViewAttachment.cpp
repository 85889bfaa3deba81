/*
 * Wraps a view maker in a text attachment inside a one-character attributed string, and later
 * finds that content again from the attachment and builds its view on first use.
 */
#include "platform/ui/ViewAttachment.h"

#include "platform/ui/View.h"

namespace ui {

graphics::AttributedString ViewAttachment::attachmentStringWithContent(
    ViewMaker makeView, ContentMode contentMode, Size size, const graphics::Font& alignFont,
    graphics::AttachmentAlignment alignment, std::string text, std::shared_ptr<const graphics::Image> picture) {
  auto content = std::make_shared<const ViewAttachment>(Private(), std::move(makeView), contentMode);
  auto attachment = graphics::TextAttachment::createWithObject(std::move(content), size, alignFont, alignment,
                                                               std::move(text), std::move(picture));
  return graphics::AttributedString::withAttachment(std::move(attachment));
}

std::shared_ptr<const ViewAttachment> ViewAttachment::of(const graphics::TextAttachment& attachment) {
  // The dynamic cast gives nullptr when the attachment holds no object or content of another kind.
  return std::dynamic_pointer_cast<const ViewAttachment>(attachment.object());
}

ViewAttachment::ViewAttachment(Private, ViewMaker makeView, ContentMode contentMode)
    : _makeView(std::move(makeView)), _contentMode(contentMode) {}

std::shared_ptr<View> ViewAttachment::view() const {
  // A maker that returns null leaves _view empty, so the next call runs it again.
  if (!_view && _makeView) {
    _view = _makeView();
    if (_view) _view->setContentMode(_contentMode);
  }
  return _view;
}

}  // namespace ui
