// What the comment rows share: the text of a comment as shown (every "+"
// sent as a space is turned into "%20", then the text is percent-decoded;
// a text that does not decode shows as sent) and their labels.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Forward.h"

class CommentText {
 public:
  static std::string displayedText(std::string_view content);
  // A one-line label in the system font of that size and a bare hex colour.
  static std::shared_ptr<ui::Label> makeLabel(double fontSize, std::string_view colorHex);
  // A label for comment texts: the comment font, any number of lines, line spacing 5.
  static std::shared_ptr<ui::Label> makeContentLabel();
  // Shows the comment text on a content label, laid out as SelectFaceString measures it.
  static void setContentText(ui::Label& label, const std::string& text);
};
