// One item of the snatch chest: points another user left on a book, with
// the seconds until it can be claimed counting down by itself once a second.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"

class KPSnatchListDataModel : public std::enable_shared_from_this<KPSnatchListDataModel> {
 public:
  static std::shared_ptr<KPSnatchListDataModel> parseWithDic(const foundation::Value& item);

  void addCountDownhandler(std::function<void()> handler) { _countDownBlock = std::move(handler); }
  void startCountDown();
  void countDownReduce();
  bool isCountingDown() const { return _countDownTimer.isValid(); }

  std::string indexID;
  std::string bookID;
  long bookType = 0;
  unsigned long allCount = 0;
  unsigned long leftCount = 0;
  double allValue = 0;
  double leftValue = 0;
  std::string descriptionInfo;
  std::string userID;
  std::string nickName;
  std::string bookTitle;
  std::string title;
  std::string titleID;
  std::string headUrl;
  long countDown = 0;
  bool hadToken = false;

 private:
  std::function<void()> _countDownBlock;
  foundation::Timer _countDownTimer;
};
