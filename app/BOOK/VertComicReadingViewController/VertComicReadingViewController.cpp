#include "app/BOOK/VertComicReadingViewController/VertComicReadingViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

std::shared_ptr<VertComicReadingViewController> VertComicReadingViewController::create() {
  return std::shared_ptr<VertComicReadingViewController>(new VertComicReadingViewController());
}

void VertComicReadingViewController::viewDidLoad() {
  setView_type("1");
  KPBaseReadingViewController::viewDidLoad();
}

void VertComicReadingViewController::detailVCHasSelectedChapter(const std::string& chapterID) {
  setCurrentChapterID(chapterID);
  if (!isViewLoaded()) return;
  setATitleView(chapterTitle());
  for (const auto& subview : view()->subviews()) {
    if (auto label = std::dynamic_pointer_cast<ui::Label>(subview);
        label && label->accessibilityIdentifier() == "readerChapterTitle") {
      label->setText(chapterTitle());
    }
  }
}

void VertComicReadingViewController::refreshDataArray(const std::vector<foundation::Value>& chapters) {
  setDataSource(chapters);
}
