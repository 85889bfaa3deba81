/*
 * Keeps one start-up advert between launches as a small property list and a picture file, both in
 * the caches directory. A successful guide reply writes the record first and then fetches the
 * picture if its file is missing. Reading back yields an advert only when the record parses, its
 * address is a web page and the picture file exists, so a half-finished download shows nothing.
 * The picture's path is not in the record: both sides derive it from the address through
 * picturePathFor, which must therefore give the same path in every launch.
 */
#include "app/Shell/SplashAdvertStore.h"

#include <cctype>
#include <system_error>

#include "app/AppServices/AppShellRequests.h"
#include "app/General/Categorys/NSStringHelper.h"
#include "app/Routes/LinkURL.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"

namespace {

using foundation::Value;

// The picture's extension from its address: letters and digits only, else "img".
std::string extensionOf(const std::string& thumb) {
  const std::string path = LinkURL(thumb).path();
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  // A dot before the last slash belongs to a directory: "/v1.2/cover" has its dot at 3 and its
  // last slash at 5, so it gives "img".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "img";
  std::string extension = path.substr(dot + 1);
  // One to five characters pass: "jpeg" is kept, while "jpg!w200" has eight and becomes "img". The
  // cast below matters because isalnum is undefined for negative char values.
  bool plain = !extension.empty() && extension.size() <= 5;
  for (char c : extension) plain = plain && std::isalnum(static_cast<unsigned char>(c));
  return plain ? extension : "img";
}

}  // namespace

std::filesystem::path SplashAdvertStore::recordPath() {
  return foundation::Sandbox::cachesDirectory() / "SplashAdvert.plist";
}

std::filesystem::path SplashAdvertStore::picturePathFor(const std::string& thumb) {
  return foundation::Sandbox::cachesDirectory() / ("splash_" + NSStringHelper::md5(thumb) + "." + extensionOf(thumb));
}

std::optional<SplashAdvertStore::Advert> SplashAdvertStore::cachedAdvert() {
  auto record = foundation::PropertyList::readFile(recordPath());
  if (!record || !record->is_object()) return std::nullopt;
  Advert advert;
  advert.thumb = foundation::stringValue(*record, "thumb");
  if (!AppRoute::webPage(advert.thumb)) return std::nullopt;
  advert.picture = picturePathFor(advert.thumb);
  std::error_code error;
  if (!std::filesystem::is_regular_file(advert.picture, error)) return std::nullopt;
  const double seconds = foundation::doubleValue(*record, "time");
  // A stored time that does not read as a number above zero leaves the default of 3 seconds.
  if (seconds > 0) advert.displaySeconds = seconds;
  const Value* dataType = foundation::find(*record, "data_type");
  const Value* dataValue = foundation::find(*record, "data_value");
  advert.route = AppRoute::forDataType(dataType ? *dataType : Value(), dataValue ? *dataValue : Value());
  return advert;
}

void SplashAdvertStore::applyGuideReply(const Value& reply) {
  if (!AppShellRequests::isSuccess(reply)) return;
  const Value& data = foundation::dictValue(reply, "data");
  const std::string thumb = foundation::stringValue(data, "thumb");
  std::error_code error;
  if (!AppRoute::webPage(thumb)) {
    std::filesystem::remove(recordPath(), error);
    return;
  }
  Value record{{"thumb", thumb},
               {"time", foundation::stringValue(data, "time")},
               {"data_type", foundation::stringValue(data, "data_type")},
               {"data_value", foundation::stringValue(data, "data_value")}};
  // Remade from the next reply if lost, so not flushed to the disk.
  if (!foundation::PropertyList::writeFile(recordPath(), record, foundation::PropertyList::Format::XML, 0644,
                                           foundation::FileManager::Durability::cached)) {
    foundation::DebugLog::write(__FILE__, __LINE__, "SplashAdvert.plist could not be written");
    return;
  }
  const std::filesystem::path picture = picturePathFor(thumb);
  // The file name comes from the address, so a file already there counts as this advert's picture.
  if (std::filesystem::is_regular_file(picture, error)) return;
  AppShellRequests::shared()->downloadFile(thumb, picture, [](bool ok) {
    if (!ok) foundation::DebugLog::write(__FILE__, __LINE__, "splash picture download failed");
  });
}
