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

enum class AttachmentAlignment { top, center, bottom };

class TextAttachment {
  struct Private {
    explicit Private() = default;
  };

 public:
  // U+FFFC, the character that stands for an attachment in the text.
  static constexpr std::string_view kCharacter = "\xEF\xBF\xBC";

  enum class Content { picture, animatedPicture };

  // The text is what the attachment stands for when the text is written back
  // as plain text (an emoticon's "[name]").
  static std::shared_ptr<const TextAttachment> create(std::shared_ptr<const Image> image, foundation::Size size,
                                                      const Font& alignFont = Font(),
                                                      AttachmentAlignment alignment = AttachmentAlignment::bottom,
                                                      Content content = Content::picture, std::string text = {});

  TextAttachment(Private, std::shared_ptr<const Image> image, foundation::Size size, const Font& alignFont,
                 AttachmentAlignment alignment, Content content, std::string text);

  const std::shared_ptr<const Image>& image() const { return _image; }
  foundation::Size size() const { return _size; }
  const Font& alignFont() const { return _alignFont; }
  AttachmentAlignment alignment() const { return _alignment; }
  Content content() const { return _content; }
  const std::string& text() const { return _text; }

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
};

}  // namespace graphics
