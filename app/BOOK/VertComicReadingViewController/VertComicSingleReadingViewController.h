// One vertical comic chapter by scrolling, opened from the comment screens
// (through the chapter-access gate): no bottom bar, chapter list, footer,
// barrage, reward button or title label; a tap shows a top bar with back
// and the chapter name, scrolling hides it. Keeps the base's saved-page
// restore, history, read counter and reading points. Main thread only.
#pragma once

#include <memory>

#include "app/BOOK/VertComicReadingViewController/KPBaseReadingViewController.h"
#include "app/BOOK/VertComicReadingViewController/KPVCTopBar.h"

class VertComicSingleReadingViewController : public KPBaseReadingViewController, public KPVCTopBarDelegate {
 public:
  static std::shared_ptr<VertComicSingleReadingViewController> create();

  // The bar exists exactly while it is shown.
  std::shared_ptr<KPVCTopBar> topBar() const { return _topBar.lock(); }

  // --- Hooks of the reader base ---
  void configBrowser() override;
  std::shared_ptr<KPBarrageManager> barrageManager() override { return nullptr; }
  std::shared_ptr<KPBRBarrageMenuManager> barrageMenuManager() override { return nullptr; }
  std::shared_ptr<ui::Button> awardBtn() override { return nullptr; }
  std::shared_ptr<ui::Label> chapterTitleLabel() override { return nullptr; }
  std::shared_ptr<ui::View> footerViewIfBookTypeEqualTypeVC(long /*status*/) override { return nullptr; }
  bool tapGesShoudResponse(const ui::View& /*touched*/) override { return true; }
  void tapGesHandler(ui::GestureRecognizer& recognizer) override;
  void showTopBottorBar() override;
  void hideTopBottorBar() override;
  void beginScroll() override;

  // --- KPVCTopBarDelegate ---
  void backBtnClicked(ui::Button& button) override;
  void chapterBtnClicked(ui::Button& /*button*/) override {}

  // --- Screen ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 protected:
  VertComicSingleReadingViewController() = default;

 private:
  std::weak_ptr<KPVCTopBar> _topBar;
};
