// What the shell asks of areas that are built on their own (the wallet and
// the pay apps, the social share service's links): one slot each, set by
// the area that provides it. An unset slot does nothing (and a return-link
// slot answers that it took no link). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"

class AppServices {
 public:
  static AppServices& shared();
  // Every slot back to its default (tests).
  static void resetForTesting();

  // Sends again the App Store receipts not yet confirmed (AppStoreHelper,
  // with the tab root as its content screen).
  std::function<void(const std::shared_ptr<ui::ViewController>& tabRoot)> checkUnconfirmedReceipts;
  // False while the app is in the store's review (the shell's version
  // check); unset counts as not in review.
  std::function<bool()> isNotInReviewStatus;
  // Asks the pay server about an unfinished pay-app order (ThirdPayHelper).
  std::function<void()> recheckPayAppOrder;

  // Return links; true when the service took the link.
  std::function<bool(const std::string& url)> weChatPayReturn;
  // The Alipay result; the shell answers true whatever happens.
  std::function<void(const std::string& url)> alipayReturn;
  std::function<bool(const std::string& url)> shareServiceReturn;
};
