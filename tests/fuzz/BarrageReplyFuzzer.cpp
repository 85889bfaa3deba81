// Feeds any bytes as a page's barrage reply: decoded as the barrage
// downloader does and taken by a page model, as the reader does. A stored
// list holds only comments with a text; every comment's colour is read.
#include <cstdlib>

#include "FuzzTargets.h"
#include "app/Barrage/BarrageItem.h"
#include "app/Barrage/KPBarragePageModel.h"
#include "platform/foundation/Value.h"

void fuzz::barrageReply(std::string_view bytes) {
  const foundation::Value reply = foundation::parseJSON(bytes).value_or(foundation::Value());
  const auto page = KPBarragePageModel::getInstanceWithImageID("1001", "1");
  const bool stored = page->takeReply(reply);
  if (stored != page->barrageItems().has_value()) std::abort();
  if (stored && page->isEmpty()) std::abort();
  if (!stored) return;
  for (const auto& item : *page->barrageItems()) {
    if (item->text().empty()) std::abort();
    item->color();
  }
}
