// One stored picture panel of a storyboard page, in its template's order.
#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/graphics/Forward.h"

class StoryBoardCacheModel : public foundation::KeyedArchive::Codable {
 public:
  foundation::Point contentOffset;
  foundation::Size contentSize;
  std::shared_ptr<const graphics::Image> image;
  foundation::Rect imageViewFrame;
  double scale = 0;
  foundation::EdgeInsets contentInset;

  void encodeWithCoder(foundation::ArchiveWriter& coder) const override;
  void initWithCoder(const foundation::ArchiveReader& coder) override;
};
