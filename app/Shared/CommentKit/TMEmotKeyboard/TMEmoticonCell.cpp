/*
 * Wraps one emoticon page in a collection view cell. The page is made on first use, kept when the
 * cell is reused, and resized with the content view on layout.
 */
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonCell.h"

#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonView.h"

std::shared_ptr<TMEmoticonCell> TMEmoticonCell::create(const ui::Rect& frame) {
  return std::shared_ptr<TMEmoticonCell>(new TMEmoticonCell(frame));
}

TMEmoticonCell::TMEmoticonCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {}

std::shared_ptr<TMEmoticonView> TMEmoticonCell::emoticonView() {
  if (!_emoticonView) {
    _emoticonView = TMEmoticonView::initWithFrame({}, 3, 7);
    contentView()->addSubview(_emoticonView);
    // Sized at once, so the page doesn't wait for the next layout pass.
    _emoticonView->setFrame(contentView()->bounds());
  }
  return _emoticonView;
}

void TMEmoticonCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  if (_emoticonView) _emoticonView->setFrame(contentView()->bounds());
}
