#include "app/BOOK/VertComicReadingViewController/VertComicReadingViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

std::shared_ptr<VertComicReadingViewController> VertComicReadingViewController::create() {
  return std::shared_ptr<VertComicReadingViewController>(new VertComicReadingViewController());
}

void VertComicReadingViewController::viewDidLoad() {
  setView_type("1");
  KPBaseReadingViewController::viewDidLoad();
  // Until the vertical reader is built: a plain screen named for the chapter.
  view()->setBackgroundColor(graphics::Color::whiteColor());
  const std::string title = chapterTitle();
  setTitle(title);
  auto label = ui::Label::withText(title);
  label->setAccessibilityIdentifier("readerChapterTitle");
  label->setTextAlignment(graphics::TextAlignment::center);
  label->setFrame({0, view()->bounds().size.height / 2 - 20, view()->bounds().size.width, 40});
  view()->addSubview(label);
}

void VertComicReadingViewController::detailVCHasSelectedChapter(const std::string& chapterID) {
  setCurrentChapterID(chapterID);
  if (!isViewLoaded()) return;
  setTitle(chapterTitle());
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
