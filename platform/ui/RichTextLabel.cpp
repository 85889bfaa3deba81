/*
 * Shows a ready-made text layout, drawing its text and still pictures itself and laying real
 * subviews over animated pictures and view attachments. setTextLayout() rebuilds those subviews
 * and remembers their rectangles in layout coordinates. placeAttachmentViews() shifts them by
 * textOrigin(), the same origin the drawing uses, so the views and the text stay aligned. It has
 * to run again whenever the layout, the alignment or the bounds change.
 */
#include "platform/ui/RichTextLabel.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/RenderNode.h"
#include "platform/graphics/TextAttachment.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewAttachment.h"

namespace ui {

std::shared_ptr<RichTextLabel> RichTextLabel::create(const Rect& frame) {
  return std::shared_ptr<RichTextLabel>(new RichTextLabel(frame));
}

RichTextLabel::RichTextLabel(const Rect& frame) : View(frame) {
  // What lies beneath shows between the letters and through the places left empty for pictures.
  setOpaque(false);
  setUserInteractionEnabled(false);
}

RichTextLabel::~RichTextLabel() = default;

// Replaces everything shown; a null layout leaves the label empty. Each view vector and its
// rectangle vector are filled together, so index i means the same attachment in both.
void RichTextLabel::setTextLayout(std::shared_ptr<const graphics::TextLayout> layout, graphics::AttributedString text) {
  _layout = std::move(layout);
  _text = std::move(text);
  for (const auto& view : _attachmentViews) view->removeFromSuperview();
  _attachmentViews.clear();
  _animatedRects.clear();
  for (const auto& view : _contentViews) {
    // The attachment supplies this view, and it may have been added elsewhere since; it is removed
    // only while it is still in this label. The image views above are the label's own.
    if (view->superview().get() == this) view->removeFromSuperview();
  }
  _contentViews.clear();
  _contentRects.clear();
  if (_layout) {
    for (const auto& placement : _layout->attachments()) {
      const auto& attachment = placement.attachment;
      if (!attachment) continue;
      if (auto content = ViewAttachment::of(*attachment)) {
        if (auto view = content->view()) {
          view->setFrame(placement.rect);
          addSubview(view);
          _contentViews.push_back(view);
          _contentRects.push_back(placement.rect);
        }
        // A view attachment ends here even when it gives no view, so it is not treated as a
        // picture.
        continue;
      }
      if (!attachment->image()) continue;
      bool animated = attachment->content() == graphics::TextAttachment::Content::animatedPicture ||
                      attachment->image()->isAnimated();
      // Still pictures get no view because the layout draws them.
      if (!animated) continue;
      auto view = ImageView::create(placement.rect);
      view->setContentMode(ContentMode::scaleAspectFit);
      view->setImage(attachment->image());
      view->setAccessibilityLabel(attachment->text());
      addSubview(view);
      _attachmentViews.push_back(view);
      _animatedRects.push_back(placement.rect);
    }
  }
  // The frames set above are in layout coordinates; this moves them to the aligned position.
  placeAttachmentViews();
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

// Uses the width at the time of the call. A later change of width moves the attachment views but
// does not break the lines again, so the label needs its width first.
void RichTextLabel::setAttributedText(const graphics::AttributedString& text, std::size_t maxRows) {
  setTextLayout(graphics::TextLayout::create(text, bounds().width(), maxRows), text);
}

void RichTextLabel::setTextVerticalAlignment(TextVerticalAlignment alignment) {
  _verticalAlignment = alignment;
  placeAttachmentViews();
  setNeedsDisplay();
}

Point RichTextLabel::textOrigin() const {
  if (!_layout) return {};
  // Negative when the layout is taller than the label. A layout of 60 in a height of 40 gives -20:
  // centred it starts at -10 and overflows equally at both ends, at the bottom it starts at -20.
  double free = bounds().height() - _layout->size().height;
  switch (_verticalAlignment) {
    case TextVerticalAlignment::top:
      return {0, 0};
    case TextVerticalAlignment::center:
      return {0, free / 2};
    case TextVerticalAlignment::bottom:
      return {0, free};
  }
  return {};
}

void RichTextLabel::placeAttachmentViews() {
  Point origin = textOrigin();
  for (std::size_t i = 0; i < _attachmentViews.size(); ++i) {
    _attachmentViews[i]->setFrame(_animatedRects[i].offsetBy(origin.x, origin.y));
  }
  for (std::size_t i = 0; i < _contentViews.size(); ++i) {
    _contentViews[i]->setFrame(_contentRects[i].offsetBy(origin.x, origin.y));
  }
}

void RichTextLabel::layoutSubviews() {
  View::layoutSubviews();
  placeAttachmentViews();
}

std::string RichTextLabel::visibleText() const {
  std::string result;
  _text.enumerateRuns(_text.fullRange(), [&](const graphics::TextAttributes& attributes, graphics::AttributedString::Range run) {
    if (attributes.attachment) {
      // One run can cover several characters with the same attachment, so its text is repeated: a
      // run of length 2 writes it twice.
      for (std::size_t i = 0; i < run.length; ++i) result += attributes.attachment->text();
    } else {
      result += _text.plainSubstring(run);
    }
    return true;
  });
  return result;
}

// A width of 0 or less means no limit. For a 200 x 40 layout, an offered 120 gives 120 x 40 and an
// offered 300 gives 200 x 40; the height stays that of the existing layout, as nothing is wrapped
// anew.
Size RichTextLabel::sizeThatFits(Size size) const {
  if (!_layout) return {0, 0};
  return {std::min(size.width > 0 ? size.width : _layout->size().width, _layout->size().width), _layout->size().height};
}

Size RichTextLabel::intrinsicContentSize() const { return _layout ? _layout->size() : Size{0, 0}; }

void RichTextLabel::renderContent(graphics::RenderNode& node) const {
  std::shared_ptr<const RichTextLabel> self = std::static_pointer_cast<const RichTextLabel>(sharedView());
  // The closure shares ownership, so the label lives as long as the draw function does, and it
  // reads the layout and alignment when drawing, not when the node is made.
  node.draw = [self](graphics::DrawingContext& context, const Rect& bounds) {
    // Comes before the layout check, so custom content is drawn even without text.
    self->drawCustomContent(context, bounds);
    if (!self->_layout) return;
    Point origin = self->textOrigin();
    graphics::DrawingContext::SavedState saved(context);
    if (!self->_animatedRects.empty() || !self->_contentRects.empty()) {
      // The playing pictures and views cover their places; leave those
      // places empty so a transparent frame does not show the still one
      // beneath.
      auto outside = graphics::BezierPath::rect(bounds);
      for (const Rect& rect : self->_animatedRects) {
        outside.appendPath(graphics::BezierPath::rect(rect.offsetBy(origin.x, origin.y)));
      }
      for (const Rect& rect : self->_contentRects) {
        outside.appendPath(graphics::BezierPath::rect(rect.offsetBy(origin.x, origin.y)));
      }
      // With even-odd filling, a point inside the bounds and one picture rectangle is enclosed
      // twice and falls outside the clip; a point in the bounds alone is enclosed once and is
      // drawn.
      outside.setFillRule(graphics::BezierPath::FillRule::evenOdd);
      context.clip(outside);
    }
    self->_layout->draw(context.native(), origin);
  };
}

}  // namespace ui
