/*
 * Writes a draft page into a keyed archive and reads it back, one key per field. The writer and
 * the reader mirror each other, so a key or value type changed in one must change in the other, or
 * drafts already stored lose that field. Pictures pass through DraftImageCoding; bubbles and
 * panels are stored as lists of records.
 */
#include "app/ImageEditor/Model/EditViewCacheModel.h"

#include "app/ImageEditor/Model/DraftImageCoding.h"

// The keys are those of every draft ever written, misspellings included: the
// offset key lacks a "t" and the panel list's key ends with a blank.
namespace {
constexpr const char* kContentOffsetKey = "zivovViewContenOffset";
constexpr const char* kStoryBoardArrayKey = "storyBoardArray ";
}  // namespace

void EditViewCacheModel::encodeWithCoder(foundation::ArchiveWriter& coder) const {
  coder.encodePoint(kContentOffsetKey, zivovViewContentOffset);
  // A double in memory but a float in the archive, so a scale such as 1.1 comes back slightly
  // different.
  coder.encodeFloat("zivovViewContentZoomScale", static_cast<float>(zivovViewContentZoomScale));
  coder.encodeRect("zivovViewImageViewframe", zivovViewImageViewframe);
  DraftImageCoding::encodeImage(coder, "zivovViewImage", zivovViewImage);
  coder.encodeRect("zivovViewContentFrame", zivovViewContentFrame);
  coder.encodeRecords("dialogArray", dialogArray);
  coder.encodeRecords(kStoryBoardArrayKey, storyBoardArray);
  coder.encodeInteger("storyBoardStyleIndex", storyBoardStyleIndex);
}

void EditViewCacheModel::initWithCoder(const foundation::ArchiveReader& coder) {
  zivovViewContentOffset = coder.decodePoint(kContentOffsetKey);
  zivovViewContentZoomScale = coder.decodeFloat("zivovViewContentZoomScale");
  zivovViewImageViewframe = coder.decodeRect("zivovViewImageViewframe");
  zivovViewImage = DraftImageCoding::decodeImage(coder, "zivovViewImage");
  zivovViewContentFrame = coder.decodeRect("zivovViewContentFrame");
  dialogArray = coder.decodeRecords<DialogViewModel>("dialogArray");
  // The kind of page is not stored: when this list comes back empty, isStoryBoardPage() is false.
  storyBoardArray = coder.decodeRecords<StoryBoardCacheModel>(kStoryBoardArrayKey);
  storyBoardStyleIndex = coder.decodeInteger("storyBoardStyleIndex");
}
