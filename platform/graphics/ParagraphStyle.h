// How the lines of a paragraph are placed.
//
// A paragraph's style is the one at its first character (for an empty
// paragraph, at its line break). Spacing follows the phone: lineSpacing is
// added below every line that another line follows, paragraphSpacing in
// addition below the last line of a paragraph that another paragraph follows.
#pragma once

namespace graphics {

enum class TextAlignment {
  natural,  // left, for the app's left-to-right text
  left,
  center,
  right,
  justified,  // every line but a paragraph's last is stretched to the width
};

enum class LineBreakMode {
  wordWrap,      // at word boundaries (CJK: between characters), long words by character
  charWrap,      // at any character
  clip,          // measured as one line per paragraph; wraps in a label's rows
  truncateHead,  // truncating modes: one line per paragraph when measured, and
  truncateTail,  // an ellipsis in the last row of a layout whose rows ran out
  truncateMiddle,
};

struct ParagraphStyle {
  TextAlignment alignment = TextAlignment::natural;
  double lineSpacing = 0;
  double paragraphSpacing = 0;
  double firstLineHeadIndent = 0;
  LineBreakMode lineBreakMode = LineBreakMode::wordWrap;

  bool operator==(const ParagraphStyle&) const = default;
};

}  // namespace graphics
