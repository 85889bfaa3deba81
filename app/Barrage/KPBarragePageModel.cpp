/*
 * Turns a server reply into the comment list of one page image. The reply is checked from the
 * outside in, and the model changes at just two points: an empty list sets the empty flag, and any
 * other list replaces the stored items as a whole.
 */
#include "app/Barrage/KPBarragePageModel.h"

std::shared_ptr<KPBarragePageModel> KPBarragePageModel::getInstanceWithImageID(std::string imageID,
                                                                               std::string pageIndex) {
  return std::shared_ptr<KPBarragePageModel>(new KPBarragePageModel(std::move(imageID), std::move(pageIndex)));
}

// False stands for a refused reply as well as an empty list; only the latter sets isEmpty.
bool KPBarragePageModel::takeReply(const foundation::Value& reply) {
  if (!reply.is_object()) return false;
  const foundation::Value* code = foundation::find(reply, "code");
  // The comparison as a double refuses a fractional code such as 0.5, whatever its integer value
  // is.
  if (!code || !code->is_number() || foundation::intValue(*code) != 0 || code->get<double>() != 0) return false;
  const foundation::Value* data = foundation::find(reply, "data");
  if (!data || !data->is_object()) return false;
  const foundation::Value* list = foundation::find(*data, "data");
  if (list && !list->is_null() && !list->is_array()) return false;
  if (!list || list->is_null() || list->empty()) {
    _isEmpty = true;
    return false;
  }
  BarrageItemList items;
  for (const auto& element : *list) {
    if (!element.is_object()) continue;
    const foundation::Value* content = foundation::find(element, "content");
    const std::string text = content ? BarrageItem::decodeContent(*content) : std::string();
    if (text.empty() || text == "/null" || text == "Null") continue;
    items.push_back(BarrageItem::initWithDic(element));
  }
  // Stored even when every element was skipped, so barrageItems() then holds an empty list, not
  // nullopt.
  _barrageItems = std::move(items);
  return true;
}
