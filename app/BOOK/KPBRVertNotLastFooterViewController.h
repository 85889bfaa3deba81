// The footer after the first and every middle chapter of a vertical comic:
// the chapter-switch bar, then the support bar in its not-last style (with
// a reward button for books that take rewards), the ad and the comments.
// No author row, no interest books.
#pragma once

#include <memory>
#include <string>

#include "app/BOOK/KPBRVertBaseFooterViewController.h"

class KPBRVertNotLastFooterViewController : public KPBRVertBaseFooterViewController {
 public:
  static std::shared_ptr<KPBRVertNotLastFooterViewController> initWithBook(
      const std::string& bookID, const std::string& chapterID, unsigned long status, bool rewardEnable,
      std::weak_ptr<KPBRFooterViewControllerDelegate> delegate);

  std::shared_ptr<KPBRFunctionView> functionView() override;
  void fetchAuthorInfo() override {}
  void fetchInterestBooks() override {}
  void layoutHeaderView() override;

 protected:
  KPBRVertNotLastFooterViewController() = default;

 private:
  std::shared_ptr<KPBRFunctionView> _functionView;
};
