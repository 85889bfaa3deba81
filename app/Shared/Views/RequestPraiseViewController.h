// The rate-us overlay. It is due when this app version has not been asked
// yet (the defaults key "key_RequestPraiseVersion") and the days of the
// settings store (appSetRequestPraiseAfterDay, 3 when 0) have passed since
// the first launch ("key_FirstTimeOpenApp"). Showing it records the version.
//
// "去好评" runs the completion, then opens the store's rating page; "残忍拒绝"
// and the close button run the cancel block. Either way the overlay goes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"

class RequestPraiseViewController : public ui::ViewController {
 public:
  using Block = std::function<void()>;

  static constexpr const char* kVersionKey = "key_RequestPraiseVersion";
  static constexpr const char* kFirstTimeOpenAppKey = "key_FirstTimeOpenApp";
  static constexpr int kDefaultDays = 3;

  // Shows the overlay over the screen when it is due; nullptr (and no block
  // runs) when it is not. An empty or missing main title shows "新版本求好评";
  // the secondary title is not read.
  static std::shared_ptr<RequestPraiseViewController> showRequestPraiseViewOnVC(
      const std::shared_ptr<ui::ViewController>& screen, const std::optional<std::string>& mainTitle,
      const std::optional<std::string>& secondaryTitle, Block complete, Block cancel);
  // After the user posted a comment: the overlay when due, and declining it
  // toasts "Zibb娘好像生气了，脸更红了" on the screen while it lives.
  static void showAfterComment(const std::shared_ptr<ui::ViewController>& screen);
  static bool isDue();

  void viewDidLoad() override;

 protected:
  RequestPraiseViewController(std::string title, Block complete, Block cancel);

 private:
  void rate();
  void decline();

  std::string _mainTitle;
  Block _complete;
  Block _cancel;
};
