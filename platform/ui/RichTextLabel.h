// A label that shows a prepared rich-text layout (graphics::TextLayout),
// inline pictures included. Layouts are often built off the main thread (a
// comment list measures its rows in the background); setting one here, on
// the main thread, places an image view on each animated attachment's
// rectangle, where the picture plays, and puts each view attachment's view
// (ViewAttachment, made then) on its rectangle; still pictures are drawn
// with the text. The layout sits at the left, and at the top, middle or bottom of
// the bounds.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/AttributedString.h"
#include "platform/ui/View.h"

namespace graphics {
class TextLayout;
}

namespace ui {

class ImageView;

enum class TextVerticalAlignment { top, center, bottom };

class RichTextLabel : public View {
 public:
  static std::shared_ptr<RichTextLabel> create(const Rect& frame = {});
  ~RichTextLabel() override;

  const std::shared_ptr<const graphics::TextLayout>& textLayout() const { return _layout; }
  // A layout made elsewhere, with the text it was made from (kept so the
  // label can tell what it shows).
  void setTextLayout(std::shared_ptr<const graphics::TextLayout> layout, graphics::AttributedString text = {});
  // Lays the text out at the label's width, at most maxRows rows (0: all).
  void setAttributedText(const graphics::AttributedString& text, std::size_t maxRows = 0);
  const graphics::AttributedString& attributedText() const { return _text; }

  TextVerticalAlignment textVerticalAlignment() const { return _verticalAlignment; }
  void setTextVerticalAlignment(TextVerticalAlignment alignment);
  // Where the layout's top-left goes in the bounds.
  Point textOrigin() const;
  // The views playing animated attachments, in text order.
  const std::vector<std::shared_ptr<ImageView>>& attachmentViews() const { return _attachmentViews; }
  // The views of view attachments, in text order.
  const std::vector<std::shared_ptr<View>>& attachmentContentViews() const { return _contentViews; }

  // The text with each attachment written as the text it stands for.
  std::string visibleText() const override;
  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;
  void layoutSubviews() override;
  void renderContent(graphics::RenderNode& node) const override;
  bool keepsDrawing() const override { return true; }

 private:
  explicit RichTextLabel(const Rect& frame);
  void placeAttachmentViews();

  std::shared_ptr<const graphics::TextLayout> _layout;
  graphics::AttributedString _text;
  TextVerticalAlignment _verticalAlignment = TextVerticalAlignment::center;
  std::vector<std::shared_ptr<ImageView>> _attachmentViews;
  std::vector<Rect> _animatedRects;  // layout coordinates
  std::vector<std::shared_ptr<View>> _contentViews;
  std::vector<Rect> _contentRects;  // layout coordinates
};

}  // namespace ui
