// An inline attachment of rich text that shows a view, and the builder of
// the one-character attributed strings that carry one.
//
// Text with such attachments may be built and laid out on any thread: the
// attachment keeps only how to make its view. The view itself is made on
// the main thread the first time a label asks for it (view()), and the same
// view is handed out afterwards, so each attachment has its own view. Until
// then the still picture given (if any) stands for it when text is drawn
// without views.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/TextAttachment.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/Forward.h"

namespace ui {

class View;

class ViewAttachment final : public graphics::TextAttachmentContent {
  struct Private {
    explicit Private() = default;
  };

 public:
  using ViewMaker = std::function<std::shared_ptr<View>()>;

  // A one-character string carrying a view of the given size: U+FFFC with an
  // attachment aligned against alignFont. text is what the attachment stands
  // for in plain text; picture (optional) is drawn when no view shows.
  static graphics::AttributedString attachmentStringWithContent(
      ViewMaker makeView, ContentMode contentMode, Size size, const graphics::Font& alignFont,
      graphics::AttachmentAlignment alignment, std::string text = {},
      std::shared_ptr<const graphics::Image> picture = nullptr);
  // The view attachment of an attachment, or nullptr.
  static std::shared_ptr<const ViewAttachment> of(const graphics::TextAttachment& attachment);

  ViewAttachment(Private, ViewMaker makeView, ContentMode contentMode);

  ContentMode contentMode() const { return _contentMode; }
  // Main thread only: makes the view on the first call.
  std::shared_ptr<View> view() const;
  bool hasMadeView() const { return _view != nullptr; }

 private:
  ViewMaker _makeView;
  ContentMode _contentMode;
  mutable std::shared_ptr<View> _view;
};

}  // namespace ui
