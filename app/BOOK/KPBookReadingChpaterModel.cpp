/*
 * Fills the model's lock fields from the sale card of a locked chapter; the waiting time is the
 * difference of two reply fields, so "charge_end" 1000 and "cur_tt" 400 give the interval
 * "600.000000".
 */
#include "app/BOOK/KPBookReadingChpaterModel.h"

#include "platform/foundation/StringFormat.h"

void KPBookReadingChpaterModel::takeLockedReply(const foundation::Value& popData) {
  const double secondsLeft = foundation::doubleValue(popData, "charge_end") - foundation::doubleValue(popData, "cur_tt");
  _interval = foundation::StringFormat::format("%f", {secondsLeft});
  _lockStatus = KPChapterLockStatusLocked;
  _price = foundation::stringValue(popData, "price");
  _coin = foundation::stringValue(popData, "coin");
  _discount = foundation::stringValue(popData, "discount");
  // "is_auto" read as a boolean text: "1", "true", "Y..." are true.
  _autoUnlock = !foundation::boolValue(foundation::Value(foundation::stringValue(popData, "is_auto")));
}
