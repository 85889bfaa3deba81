// The chapter-end footers of the vertical reader: the readers' footer with
// a chapter-switch bar, a chapter comment panel of its own and the vertical
// comic's analytics. A vertical footer is exactly as tall as its content
// (its scroll view does not scroll), so the whole footer scrolls with the
// pictures; it keeps that height whoever changes its frame.
#pragma once

#include <memory>

#include "app/BOOK/KPBRFooterViewController.h"
#include "app/BOOK/KPBRSwithChapterView.h"

class KPBRVertBaseFooterViewController : public KPBRFooterViewController, public KPBRSwithChapterViewDelegate {
 public:
  static constexpr const char* kRewardEvent = "event_verticalcomic_tail_reward_button";
  static constexpr const char* kShareEvent = "event_verticalcomic_tail_share_button";
  static constexpr const char* kCommentEvent = "event_verticalcomic_tail_discuss_button";
  static constexpr const char* kCollectEvent = "event_verticalcomic_tail_favorite_button";
  static constexpr const char* kScoreEvent = "event_verticalcomic_tail_score_button";
  static constexpr const char* kAllCommentEvent = "event_verticalcomic_tail_all_discuss_button";
  static constexpr const char* kPreviousEvent = "event_verticalcomic_tail_lastchapter_button";
  static constexpr const char* kInterestEvent = "event_kpmarkstarview_interest_pv";

  // The bar at the top (not-last footer) or bottom (last footer) of the header.
  std::shared_ptr<KPBRSwithChapterView> swithChapterView();
  std::shared_ptr<ui::ViewController> commentVC() override;

  void loadView() override;
  void viewDidLoad() override;
  void layoutSubViews() override;

  // KPBRSwithChapterViewDelegate
  void preBtnDidClicked(ui::Button& button) override;
  void nextBtnDidClicked(ui::Button& button) override;

  void MOBRwardBtn() override;
  void MOBShareBtn() override;
  void MOBCommentBtn() override;
  void MOBCollectBtn() override;
  void MOBScoreBtn() override;
  void MOBAllCommentBtn();
  void MOBPreBtn();
  void MOBInterest(long position) override;

 protected:
  KPBRVertBaseFooterViewController() = default;
  // Sets the footer view's height back to its content's.
  void keepContentHeight();

 private:
  std::shared_ptr<KPBRSwithChapterView> _swithChapterView;
};
