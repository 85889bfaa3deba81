/*
 * Turns a comment's sent form into display text and builds the labels that show it. displayedText
 * yields the plain string; setContentText turns such a string into attributed text with face
 * pictures. The label's own colour is read back at that point, so it has to be set beforehand.
 */
#include "app/Shared/CommentKit/KPComments/CommentText.h"

#include "app/General/Categorys/NSStringSwizz.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Utility/SelectFaceString.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/ui/Label.h"

std::string CommentText::displayedText(std::string_view content) {
  std::string spaced;
  spaced.reserve(content.size());
  // The swap comes before decoding so that a real plus, sent as "%2B", survives: "a+b%2Bc" becomes
  // "a%20b%2Bc" and then "a b+c".
  for (char c : content) {
    if (c == '+') {
      spaced += "%20";
    } else {
      spaced += c;
    }
  }
  return NSStringSwizz::stringByReplacingPercentEscapesUsingEncoding(spaced, StringEncoding::utf8);
}

std::shared_ptr<ui::Label> CommentText::makeLabel(double fontSize, std::string_view colorHex) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(UIColorUtilitys::changeColorToRGB(colorHex));
  return label;
}

std::shared_ptr<ui::Label> CommentText::makeContentLabel() {
  auto label = ui::Label::create();
  label->setFont(SelectFaceString::commentFont());
  label->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  label->setNumberOfLines(0);
  return label;
}

void CommentText::setContentText(ui::Label& label, const std::string& text) {
  graphics::ParagraphStyle style;
  style.lineSpacing = SelectFaceString::kLineSpacing;
  // Faces show as their pictures, as SelectFaceString measures them.
  graphics::AttributedString shown = SelectFaceString::_faceStringByCommentStr(text);
  // The range is taken from the attributed string, as its length can differ from the text's once
  // faces are pictures.
  shown.addAttributes(shown.fullRange(),
                      graphics::TextAttributes().withForegroundColor(label.textColor()).withParagraphStyle(style));
  label.setAttributedText(std::move(shown));
}
