#include "app/BOOK/VertComicReadingViewController/KPBaseReadingViewController.h"

#include "platform/ui/Label.h"

std::shared_ptr<KPBaseReadingViewController> KPBaseReadingViewController::create() {
  return std::shared_ptr<KPBaseReadingViewController>(new KPBaseReadingViewController());
}

std::string KPBaseReadingViewController::chapterTitle() const {
  for (const foundation::Value& chapter : _dataSource) {
    std::string cid = foundation::stringValue(chapter, "cid");
    if (cid.empty()) cid = foundation::stringValue(chapter, "carid");
    if (cid == _currentChapterID && !foundation::stringValue(chapter, "name").empty()) {
      return foundation::stringValue(chapter, "name");
    }
  }
  return _currentChapterID;
}

void KPBaseReadingViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  const std::string title = chapterTitle();
  setATitleView(title);
  auto label = ui::Label::withText(title);
  label->setAccessibilityIdentifier("readerChapterTitle");
  label->setTextAlignment(graphics::TextAlignment::center);
  label->setFrame({0, view()->bounds().size.height / 2 - 20, view()->bounds().size.width, 40});
  view()->addSubview(label);
}
