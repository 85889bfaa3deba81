/*
 * Maps one entry of the page reply onto a fresh page model; the display size keeps its default,
 * since only the image's own measures are known here.
 */
#include "app/BOOK/KPBookReadingPageModel.h"

std::shared_ptr<KPBookReadingPageModel> KPBookReadingPageModel::modelWithPageItem(const foundation::Value& item) {
  auto page = create();
  page->pageIndex = foundation::stringValue(item, "page");
  page->uri = foundation::stringValue(item, "image");
  page->imageID = foundation::stringValue(item, "id");
  // The reply's sizes are read in single precision.
  page->originSize = {foundation::floatValue(item, "width"), foundation::floatValue(item, "height")};
  return page;
}
