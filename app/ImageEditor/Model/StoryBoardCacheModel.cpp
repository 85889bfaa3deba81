/*
 * Stores one panel's picture, scroll position, zoom and insets in a keyed archive and restores
 * them. Both methods must use the same keys and value types, since a mismatch would lose the field
 * for stored drafts.
 */
#include "app/ImageEditor/Model/StoryBoardCacheModel.h"

#include "app/ImageEditor/Model/DraftImageCoding.h"

void StoryBoardCacheModel::encodeWithCoder(foundation::ArchiveWriter& coder) const {
  coder.encodePoint("storyBoardContentOffset", contentOffset);
  coder.encodeSize("storyBoardContentSize", contentSize);
  DraftImageCoding::encodeImage(coder, "storyBoardImage", image);
  coder.encodeRect("storyBoardImageViewFrame", imageViewFrame);
  // Narrowed to a float, so the restored scale can differ in the last digits.
  coder.encodeFloat("storyBoardScale", static_cast<float>(scale));
  coder.encodeString("storyBoardContentInset", foundation::toString(contentInset));
}

void StoryBoardCacheModel::initWithCoder(const foundation::ArchiveReader& coder) {
  contentOffset = coder.decodePoint("storyBoardContentOffset");
  contentSize = coder.decodeSize("storyBoardContentSize");
  image = DraftImageCoding::decodeImage(coder, "storyBoardImage");
  imageViewFrame = coder.decodeRect("storyBoardImageViewFrame");
  scale = coder.decodeFloat("storyBoardScale");
  const std::string inset = coder.decodeString("storyBoardContentInset");
  // Insets travel as text; an empty text gives zero insets without being parsed.
  contentInset = inset.empty() ? foundation::EdgeInsets{} : foundation::edgeInsetsFromString(inset);
}
