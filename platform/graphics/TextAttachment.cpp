/*
 * Builds immutable inline attachments and works out where their picture sits on the line. Both
 * factories go through one constructor, whose Private argument keeps outside code from calling it
 * while make_shared still can. ascent() and descent() derive from baselineOffset(), so together
 * they add up to the height.
 */
#include "platform/graphics/TextAttachment.h"

#include <algorithm>

namespace graphics {

std::shared_ptr<const TextAttachment> TextAttachment::create(std::shared_ptr<const Image> image, foundation::Size size,
                                                             const Font& alignFont, AttachmentAlignment alignment,
                                                             Content content, std::string text) {
  return std::make_shared<const TextAttachment>(Private(), std::move(image), size, alignFont, alignment, content,
                                                std::move(text));
}

std::shared_ptr<const TextAttachment> TextAttachment::createWithObject(
    std::shared_ptr<const TextAttachmentContent> object, foundation::Size size, const Font& alignFont,
    AttachmentAlignment alignment, std::string text, std::shared_ptr<const Image> image) {
  auto attachment = std::make_shared<TextAttachment>(Private(), std::move(image), size, alignFont, alignment,
                                                     Content::object, std::move(text));
  // Set while the attachment is still non-const; callers receive it as const.
  attachment->_object = std::move(object);
  return attachment;
}

// A negative width or height becomes 0.
TextAttachment::TextAttachment(Private, std::shared_ptr<const Image> image, foundation::Size size,
                               const Font& alignFont, AttachmentAlignment alignment, Content content, std::string text)
    : _image(std::move(image)),
      _size{std::max(0.0, size.width), std::max(0.0, size.height)},
      _alignFont(alignFont),
      _alignment(alignment),
      _content(content),
      _text(std::move(text)) {}

double TextAttachment::baselineOffset() const {
  const FontMetrics& metrics = _alignFont.metrics();
  // With ascender 12, descender -4 and height 20, top gives 12 - 20 = -8, center (12 - 4 - 20) / 2
  // = -6 and bottom -4.
  switch (_alignment) {
    case AttachmentAlignment::top: return metrics.ascender - _size.height;
    case AttachmentAlignment::center: return (metrics.ascender + metrics.descender - _size.height) / 2;
    case AttachmentAlignment::bottom: return metrics.descender;
  }
  return metrics.descender;
}

}  // namespace graphics
