// The chapter-end block of paged comics, shown by the tail page: the
// readers' footer with the ad of position "2", the book's comment panel and
// analytics of the paged comic's tail page for every button and for showing.
#pragma once

#include <memory>
#include <string>

#include "app/BOOK/KPBRFooterViewController.h"

class KPBRComicFooterViewController : public KPBRFooterViewController {
 public:
  static constexpr const char* kShownEvent = "event_ordinarycartoon_newview";

  static std::shared_ptr<KPBRComicFooterViewController> initWithBook(
      const std::string& bookID, const std::string& chapterID, unsigned long status, bool rewardEnable,
      std::weak_ptr<KPBRFooterViewControllerDelegate> delegate);

  void viewDidLoad() override;
  void fetchADInfo() override;
  // The book's comment panel, made on first use.
  std::shared_ptr<ui::ViewController> commentVC() override;

  void MOBRwardBtn() override;
  void MOBShareBtn() override;
  void MOBCommentBtn() override;
  void MOBCollectBtn() override;
  void MOBScoreBtn() override;
  void MOBAllCommentBtn();
  void MOBInterest(long position) override;

 protected:
  KPBRComicFooterViewController() = default;
};
