/*
 * Makes one list page per tab for a single tag, all sharing the tag and the label flag.
 */
#include "app/Ranking/Class/KPClassViewController.h"

#include "app/Ranking/Class/KPClassPageController.h"

std::shared_ptr<KPClassViewController> KPClassViewController::create() {
  return std::shared_ptr<KPClassViewController>(new KPClassViewController());
}

// The types follow the order of tabTitles(). Tag and flag are copied into the pages here, so they
// must be set before this runs; later changes do not reach existing pages.
std::vector<std::shared_ptr<ui::ViewController>> KPClassViewController::makePages() {
  std::vector<std::shared_ptr<ui::ViewController>> pages;
  for (const char* type : {"1", "0", "2"}) {
    auto page = KPClassPageController::create(type);
    page->setLabel_id(_tagID);
    page->setIsNotFromClassfication(_isNotFromClassfication);
    pages.push_back(page);
  }
  return pages;
}
