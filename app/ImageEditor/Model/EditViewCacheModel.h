// One stored page of a draft: a single-picture page (the zivovView fields)
// or a storyboard page (its panels and template position); both keep their
// bubbles.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/ImageEditor/Model/DialogViewModel.h"
#include "app/ImageEditor/Model/StoryBoardCacheModel.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/graphics/Forward.h"

class EditViewCacheModel : public foundation::KeyedArchive::Codable {
 public:
  foundation::Point zivovViewContentOffset;
  double zivovViewContentZoomScale = 0;
  foundation::Rect zivovViewImageViewframe;
  std::shared_ptr<const graphics::Image> zivovViewImage;
  foundation::Rect zivovViewContentFrame;
  std::vector<std::shared_ptr<DialogViewModel>> dialogArray;
  std::vector<std::shared_ptr<StoryBoardCacheModel>> storyBoardArray;
  std::int64_t storyBoardStyleIndex = 0;

  // A page with at least one stored panel is a storyboard page.
  bool isStoryBoardPage() const { return !storyBoardArray.empty(); }

  void encodeWithCoder(foundation::ArchiveWriter& coder) const override;
  void initWithCoder(const foundation::ArchiveReader& coder) override;
};
