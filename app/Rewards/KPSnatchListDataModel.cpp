/*
 * Turns one entry of the server's reply into a shared model and runs its one-second timer, which
 * counts down and then calls the single stored handler so that a row can redraw.
 */
#include "app/Rewards/KPSnatchListDataModel.h"

#include "platform/foundation/Guard.h"

std::shared_ptr<KPSnatchListDataModel> KPSnatchListDataModel::parseWithDic(const foundation::Value& item) {
  auto model = std::make_shared<KPSnatchListDataModel>();
  model->indexID = foundation::stringValue(item, "id");
  model->bookID = foundation::stringValue(item, "book_id");
  model->bookType = foundation::intValue(item, "book_type");
  model->allCount = static_cast<unsigned long>(foundation::integerValue(item, "take_times"));
  model->leftCount = static_cast<unsigned long>(foundation::integerValue(item, "remain_size"));
  model->allValue = foundation::doubleValue(item, "take_values");
  model->leftValue = foundation::doubleValue(item, "remain_value");
  model->descriptionInfo = foundation::stringValue(item, "description");
  model->userID = foundation::stringValue(item, "userid");
  model->nickName = foundation::stringValue(item, "nickname");
  model->bookTitle = foundation::stringValue(item, "book_title");
  model->title = foundation::stringValue(item, "title");
  model->titleID = foundation::stringValue(item, "title_id");
  model->headUrl = foundation::stringValue(item, "head");
  model->countDown = foundation::intValue(item, "remain");
  model->hadToken = foundation::boolValue(item, "take");
  // An entry that arrives with 0 or less gets no timer, so isCountingDown() is false from the
  // start.
  if (model->countDown > 0) model->startCountDown();
  return model;
}

void KPSnatchListDataModel::startCountDown() {
  // The item owns its timer, so the timer holds it weakly.
  _countDownTimer = foundation::Timer::repeating(1.0, [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->countDownReduce();
  });
}

void KPSnatchListDataModel::countDownReduce() {
  // The handler may drop the last outside reference to this item; the local one keeps it alive
  // until the method ends.
  auto protector = shared_from_this();
  --countDown;
  // Stopped before the handler runs, so the handler already sees the final state. From 3 the ticks
  // give 2, 1 and 0, and the third ends the timer.
  if (countDown <= 0) _countDownTimer.invalidate();
  if (_countDownBlock) _countDownBlock();
}
