// Feeds any bytes as a chapter's page list reply, read as the page browser
// reads it (the sale card of a locked chapter, the page models) and as the
// chapter download does (each page's image address at both qualities).
#include <cstdlib>
#include <string>

#include "FuzzTargets.h"
#include "app/BOOK/KPBookReadingChpaterModel.h"
#include "app/BOOK/KPBookReadingPageModel.h"
#include "app/Shared/Download/NSMutableStringKPComicImageQuality.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

// The quality suffix goes in once, and only into an address of at least
// four characters.
void checkQualityAddress(const std::string& address, long quality) {
  std::string switched = address;
  NSMutableStringKPComicImageQuality::urlSwicthWithQuality(switched, quality);
  const bool longEnough = foundation::text::utf16Length(address) >= 4;
  if (switched.size() != address.size() + (longEnough ? 2 : 0)) std::abort();
}

}  // namespace

void fuzz::pageListReply(std::string_view bytes) {
  const auto decoded = foundation::parseJSON(bytes);
  const Value reply = decoded && decoded->is_object() ? *decoded : Value::object();
  foundation::intValue(reply, "code");
  const Value& data = foundation::dictValue(reply, "data");

  const auto chapter = KPBookReadingChpaterModel::create();
  chapter->takeLockedReply(foundation::dictValue(data, "pop_data"));
  if (chapter->interval().empty()) std::abort();

  if (const Value* items = foundation::find(data, "data"); items && items->is_array()) {
    KPBookReadingChpaterModel::Pages pages;
    for (const Value& item : *items) pages.push_back(KPBookReadingPageModel::modelWithPageItem(item));
    chapter->setPages(std::move(pages));
  }

  const std::string host = foundation::stringValue(data, "cdn");
  for (const Value& item : foundation::arrayValue(data, "data")) {
    foundation::stringValue(item, "id");
    foundation::stringValue(item, "page");
    const std::string address = host + foundation::stringValue(item, "image");
    checkQualityAddress(address, 1);
    checkQualityAddress(address, 2);
  }
}
