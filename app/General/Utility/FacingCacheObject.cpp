/*
 * Builds a cache entry by moving in a text and its finished layout; a new entry starts out not in
 * use, so whoever shows it must mark it.
 */
#include "app/General/Utility/FacingCacheObject.h"

#include "platform/graphics/TextLayout.h"

std::shared_ptr<FacingCacheObject> FacingCacheObject::create(graphics::AttributedString attr,
                                                             std::shared_ptr<const graphics::TextLayout> layout) {
  auto object = std::make_shared<FacingCacheObject>();
  object->attr = std::move(attr);
  object->layout = std::move(layout);
  return object;
}

double FacingCacheObject::height() const { return layout ? layout->size().height : 0; }
