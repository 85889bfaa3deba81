/*
 * Gathers the attachment placements of a frame's lines in line order and draws those lines,
 * passing each the same origin.
 */
#include "platform/graphics/TextFrame.h"

namespace graphics {

std::vector<AttachmentPlacement> TextFrame::attachments() const {
  std::vector<AttachmentPlacement> result;
  for (const TextLine& line : lines) {
    for (AttachmentPlacement& placement : line.attachments()) result.push_back(std::move(placement));
  }
  return result;
}

void TextFrame::draw(cairo_t* cr, foundation::Point origin) const {
  for (const TextLine& line : lines) line.draw(cr, origin);
}

}  // namespace graphics
