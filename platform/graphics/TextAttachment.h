// An inline picture in text: one U+FFFC character carrying a picture (or an
// animated picture) of a fixed size, placed on the line against a reference
// font.
//
// The vertical alignment decides where the picture sits relative to the
// baseline: bottom puts its bottom edge on the font's descender, top its top
// edge on the font's ascender, center its middle halfway between them. A
// picture taller than the font makes its line taller.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Font.h"

namespace graphics {

class Image;

// What a higher layer shows in an attachment's place (a view): the graphics
// layer only keeps it, and draws the attachment's picture when one is given.
class TextAttachmentContent {
 public:
  virtual ~TextAttachmentContent() = default;
};

enum class AttachmentAlignment { top, center, bottom };

class TextAttachment {
  struct Private {
    explicit Private() = default;
  };

 public:
  // U+FFFC, the character that stands for an attachment in the text.
  static constexpr std::string_view kCharacter = "\xEF\xBF\xBC";

  enum class Content { picture, animatedPicture, object };

  // The text is what the attachment stands for when the text is written back
  // as plain text (an emoticon's "[name]").
  static std::shared_ptr<const TextAttachment> create(std::shared_ptr<const Image> image, foundation::Size size,
                                                      const Font& alignFont = Font(),
                                                      AttachmentAlignment alignment = AttachmentAlignment::bottom,
                                                      Content content = Content::picture, std::string text = {});

  // An attachment showing a content object; the picture (optional) stands
  // for it when the text is drawn without the object.
  static std::shared_ptr<const TextAttachment> createWithObject(std::shared_ptr<const TextAttachmentContent> object,
                                                                foundation::Size size, const Font& alignFont,
                                                                AttachmentAlignment alignment, std::string text = {},
                                                                std::shared_ptr<const Image> image = nullptr);

  TextAttachment(Private, std::shared_ptr<const Image> image, foundation::Size size, const Font& alignFont,
                 AttachmentAlignment alignment, Content content, std::string text);

  const std::shared_ptr<const Image>& image() const { return _image; }
  foundation::Size size() const { return _size; }
  const Font& alignFont() const { return _alignFont; }
  AttachmentAlignment alignment() const { return _alignment; }
  Content content() const { return _content; }
  const std::string& text() const { return _text; }
  const std::shared_ptr<const TextAttachmentContent>& object() const { return _object; }

  // The height of the picture's bottom edge above the baseline (negative:
  // below), as the alignment puts it.
  double baselineOffset() const;
  // The parts of the picture above and below the baseline.
  double ascent() const { return baselineOffset() + _size.height; }
  double descent() const { return -baselineOffset(); }

 private:
  std::shared_ptr<const Image> _image;
  foundation::Size _size;
  Font _alignFont;
  AttachmentAlignment _alignment;
  Content _content;
  std::string _text;
  std::shared_ptr<const TextAttachmentContent> _object;
};

}  // namespace graphics
