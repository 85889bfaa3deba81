// What a reader knows of the barrage of one page image: its comments and
// whether the image was shown, the page waits to run them, or the server
// has none.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Barrage/BarrageItem.h"
#include "platform/foundation/Value.h"

class KPBarragePageModel {
 public:
  // A model with both set, every flag off and no items.
  static std::shared_ptr<KPBarragePageModel> getInstanceWithImageID(std::string imageID, std::string pageIndex);

  const std::string& imageID() const { return _imageID; }
  const std::string& pageIndex() const { return _pageIndex; }
  // nullopt until a reply was turned into items.
  const std::optional<BarrageItemList>& barrageItems() const { return _barrageItems; }
  void setBarrageItems(std::optional<BarrageItemList> items) { _barrageItems = std::move(items); }
  std::size_t itemCount() const { return _barrageItems ? _barrageItems->size() : 0; }
  bool hasItems() const { return itemCount() > 0; }

  bool isIamgeLoadFinish() const { return _isIamgeLoadFinish; }
  void setIsIamgeLoadFinish(bool finished) { _isIamgeLoadFinish = finished; }
  bool isNeedDisplay() const { return _isNeedDisplay; }
  void setIsNeedDisplay(bool needed) { _isNeedDisplay = needed; }
  bool isEmpty() const { return _isEmpty; }
  void setIsEmpty(bool empty) { _isEmpty = empty; }

  // Takes a "get_danmu.php" reply: only "code" 0 with a dictionary "data"
  // counts; an empty or missing list marks the page empty; otherwise the
  // elements with a text become the items (even when none has one). True
  // when a list was stored.
  bool takeReply(const foundation::Value& reply);

 private:
  KPBarragePageModel(std::string imageID, std::string pageIndex)
      : _imageID(std::move(imageID)), _pageIndex(std::move(pageIndex)) {}

  std::string _imageID;
  std::string _pageIndex;
  std::optional<BarrageItemList> _barrageItems;
  bool _isIamgeLoadFinish = false;
  bool _isNeedDisplay = false;
  bool _isEmpty = false;
};
