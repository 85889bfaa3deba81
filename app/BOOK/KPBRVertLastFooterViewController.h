// The footer after the last chapter (and the only chapter) of a vertical
// comic: the author row, the support bar in its last-chapter style, the
// chapter-switch bar, the ad, the comments and the interest books.
#pragma once

#include <memory>
#include <string>

#include "app/BOOK/KPBRVertBaseFooterViewController.h"

class KPBRVertLastFooterViewController : public KPBRVertBaseFooterViewController {
 public:
  static constexpr const char* kShownEvent = "event_kpmarkstarview";

  static std::shared_ptr<KPBRVertLastFooterViewController> initWithBook(
      const std::string& bookID, const std::string& chapterID, unsigned long status, bool rewardEnable,
      std::weak_ptr<KPBRFooterViewControllerDelegate> delegate);

  void viewDidLoad() override;
  void layoutHeaderView() override;

 protected:
  KPBRVertLastFooterViewController() = default;
};
