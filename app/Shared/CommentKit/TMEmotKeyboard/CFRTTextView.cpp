/*
 * Converts between inline emoticon pictures and their text tokens while the user edits. Inserting
 * and pasting edit a copy of the attributed text, put it back with the view's font over all of it,
 * place the caret, and only then tell the delegate. Reading goes the other way: tokenText walks
 * the attribute runs and writes each picture as its token, for both copy and emoticonsText.
 */
#include "app/Shared/CommentKit/TMEmotKeyboard/CFRTTextView.h"

#include "app/Shared/CommentKit/TMEmotKeyboard/Gategary/AnimatedImageViewFaceName.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticon.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonTool.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/TextAttachment.h"
#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ViewAttachment.h"

namespace {

// The token an inline picture stands for: its view's name, else the
// attachment's own text.
std::string cfrtAttachmentToken(const graphics::TextAttachment& attachment) {
  if (auto content = ui::ViewAttachment::of(attachment)) {
    if (auto view = std::dynamic_pointer_cast<ui::AnimatedImageView>(content->view())) {
      std::string name = AnimatedImageViewFaceName::name_chs(view);
      if (!name.empty()) return name;
    }
  }
  return attachment.text();
}

}  // namespace

std::shared_ptr<CFRTTextView> CFRTTextView::create(const ui::Rect& frame) {
  return std::shared_ptr<CFRTTextView>(new CFRTTextView(frame));
}

CFRTTextView::CFRTTextView(const ui::Rect& frame) : ui::TextView(frame) {}

std::string CFRTTextView::tokenText(foundation::text::Range range) const {
  std::string result;
  attributedText().enumerateRuns(range, [&](const graphics::TextAttributes& attributes, foundation::text::Range run) {
    if (attributes.attachment) {
      const std::string token = cfrtAttachmentToken(*attributes.attachment);
      // Neighbouring equal pictures can share one run, so the token is written once per character:
      // a run of length 3 gives it three times.
      for (std::size_t i = 0; i < run.length; ++i) result += token;
    } else {
      result += attributedText().plainSubstring(run);
    }
    return true;
  });
  return result;
}

std::string CFRTTextView::emoticonsText() const { return tokenText(attributedText().fullRange()); }

void CFRTTextView::setTextWithFont(graphics::AttributedString text) {
  text.setFont(text.fullRange(), font());
  setAttributedText(std::move(text));
}

void CFRTTextView::insertEmoticon(const TMEmoticon& emoticon) {
  // Keeps the view alive to the end of the method, as the delegate called there may release its
  // last owner.
  auto protector = sharedView();
  if (emoticon.code) {
    insertText(*emoticon.code);
    return;
  }
  if (!emoticon.hasPicture()) return;
  double side = font().lineHeight();
  // A line height of 14 gives a 16-point picture, while 15 stays 15.
  if (side < kMinimumPictureSide) {
    foundation::debugLog(foundation::StringFormat::format("%f", {side}));
    side = kSmallLinePictureSide;
  }
  const foundation::text::Range selection = selectedRange();
  graphics::AttributedString text = attributedText();
  text.replace(selection, TMEmoticonTool::attributedStringWithEmoticon(emoticon, side));
  setTextWithFont(std::move(text));
  // The picture counts as one character: with a selection of {4, 3} the three characters are
  // replaced and the caret lands at 5.
  setSelectedRange({selection.location + 1, 0});
  scrollRangeToVisible(selectedRange());
  if (auto receiver = textViewDelegate()) receiver->textViewDidChange(*this);
}

void CFRTTextView::copy() {
  const foundation::text::Range selection = selectedRange();
  // With nothing selected the pasteboard keeps what it had.
  if (selection.length == 0) return;
  ui::Pasteboard::general().setString(tokenText(selection));
}

void CFRTTextView::cut() { ui::TextView::cut(); }

void CFRTTextView::paste() {
  const auto& pasted = ui::Pasteboard::general().string();
  if (!pasted || !isEditable()) return;
  auto converted = TMEmoticonTool::emoticonAttributeTextWithText(*pasted, font().lineHeight());
  if (!converted) return;
  auto protector = sharedView();
  const std::size_t insertedLength = converted->length();
  // The selected text stays, after the pasted text.
  const foundation::text::Range selection = selectedRange();
  graphics::AttributedString text = attributedText();
  text.insert(selection.location, *converted);
  setTextWithFont(std::move(text));
  // With selection {2, 3} and 4 characters pasted, the caret goes to 2 + 3 + 4 = 9, behind the
  // kept selection.
  setSelectedRange({selection.location + selection.length + insertedLength, 0});
  scrollRangeToVisible(selectedRange());
  if (auto receiver = textViewDelegate()) receiver->textViewDidChange(*this);
}
