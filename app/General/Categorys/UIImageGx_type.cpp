/*
 * Turns a book's type or serial status into a picture name and loads the picture of that name.
 */
#include "app/General/Categorys/UIImageGx_type.h"

#include "platform/graphics/Image.h"

std::optional<std::string> UIImageGx_type::imageNameWithGx_type(const foundation::Value& gxType) {
  // The position is the type less one, and the icon numbers don't follow it: type 1 takes
  // icon_tab_6, type 6 takes icon_tab_1 and type 9 takes icon_tab_7. Keep the order when editing.
  static const char* const kNames[] = {"icon_tab_6", "icon_tab_2", "icon_tab_3", "icon_tab_4", "icon_tab_5",
                                       "icon_tab_1", "icon_tab_8", "icon_tab_9", "icon_tab_7", "icon_tab_10"};
  const std::int64_t type = foundation::integerValue(gxType);
  // The range check keeps type - 1 within the ten names.
  if (type < 1 || type > 10) return std::nullopt;
  return kNames[type - 1];
}

std::string UIImageGx_type::imageNameWithStatus(const std::optional<std::string>& status) {
  if (!status || *status == "1") return "icon_lianzaizhong";
  if (*status == "2") return "icon_stopped";
  return "icon_finished";
}

std::shared_ptr<const graphics::Image> UIImageGx_type::imageWithGx_type(const foundation::Value& gxType) {
  const std::optional<std::string> name = imageNameWithGx_type(gxType);
  return name ? graphics::Image::named(*name) : nullptr;
}

std::shared_ptr<const graphics::Image> UIImageGx_type::imageWithStatus(const std::optional<std::string>& status) {
  return graphics::Image::named(imageNameWithStatus(status));
}
