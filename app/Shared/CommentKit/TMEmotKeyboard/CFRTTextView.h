// The editable text of the comment sheet: a rich text view in which a picked
// emoticon is one inline animated picture. The text reads back with every
// picture written as its "[name]" token (emoticonsText), and copy, cut and
// paste carry that token form through the general pasteboard, so pasted
// tokens show as pictures again.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TextView.h"

class TMEmoticon;

class CFRTTextView : public ui::TextView {
 public:
  // Pictures are never smaller than this.
  static constexpr double kMinimumPictureSide = 15;
  static constexpr double kSmallLinePictureSide = 16;

  static std::shared_ptr<CFRTTextView> create(const ui::Rect& frame = {});

  // Puts the emoticon at the selection: its code as typed text, or its
  // picture, then reports the change to the delegate.
  void insertEmoticon(const TMEmoticon& emoticon);
  // The whole text in token form.
  std::string emoticonsText() const;

  void copy() override;
  void cut() override;
  void paste() override;

 protected:
  explicit CFRTTextView(const ui::Rect& frame);

 private:
  std::string tokenText(foundation::text::Range range) const;
  // Replaces the text by a copy with the view's font over all of it.
  void setTextWithFont(graphics::AttributedString text);
};
