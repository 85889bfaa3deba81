/*
 * Builds three novel lists for one tag, each fixed to its own type and given the _tagID held when
 * makePages runs.
 */
#include "app/Ranking/Class/NVClassViewController.h"

#include "app/Ranking/Class/NVClassPageController.h"

std::shared_ptr<NVClassViewController> NVClassViewController::create() {
  return std::shared_ptr<NVClassViewController>(new NVClassViewController());
}

std::vector<std::shared_ptr<ui::ViewController>> NVClassViewController::makePages() {
  std::vector<std::shared_ptr<ui::ViewController>> pages;
  // This order must match tabTitles: "1" is 人气, "0" 更新, "2" 完结.
  for (const char* type : {"1", "0", "2"}) {
    auto page = NVClassPageController::create(type);
    page->setLabel_id(_tagID);
    pages.push_back(page);
  }
  return pages;
}
