#include "app/nvDetail/NVAllChaptersViewController.h"

#include "app/NVReader/NVReaderCore/E_Mark.h"
#include "app/PlaceholderViewController.h"
#include "app/nvDetail/ShuqianCellModel.h"
#include "app/Download/DownloadHeaderModel.h"
#include "app/nvDetail/NVNovelBookModel.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<NVAllChaptersViewController> NVAllChaptersViewController::create() {
  return std::shared_ptr<NVAllChaptersViewController>(new NVAllChaptersViewController());
}

NVAllChaptersViewController::ReaderMaker& NVAllChaptersViewController::readerMaker() {
  static ReaderMaker maker;
  return maker;
}

std::shared_ptr<ui::ViewController> NVAllChaptersViewController::makeReader(const foundation::Value& novelInfoPlistDic,
                                                                            const std::shared_ptr<E_Mark>& mark) {
  if (auto& maker = readerMaker()) return maker(novelInfoPlistDic, mark);
  return PlaceholderViewController::create(mark && mark->chapterTitle ? *mark->chapterTitle : std::string(), "");
}

bool NVAllChaptersViewController::pushOverCatalogue(const std::shared_ptr<ui::ViewController>& from,
                                                    const std::shared_ptr<NVAllChaptersViewController>& catalogue,
                                                    const std::shared_ptr<ui::ViewController>& target) {
  auto navigation = from ? from->navigationController() : nullptr;
  if (!navigation || !catalogue || !target) return false;
  navigation->pushViewController(catalogue, false);
  catalogue->view()->setHidden(true);
  navigation->pushViewController(target, true);
  return true;
}

long NVAllChaptersViewController::currentPage() const { return 0; }
bool NVAllChaptersViewController::isEditingBookmarks() const { return false; }
void NVAllChaptersViewController::sorteButtonOnClick() {}
void NVAllChaptersViewController::barViewSelectBtnClick(long) {}
void NVAllChaptersViewController::shuqianEditBtnClick(const std::shared_ptr<ui::Button>&) {}
void NVAllChaptersViewController::allSelectButtonClick() {}
void NVAllChaptersViewController::delButtonClick() {}
void NVAllChaptersViewController::viewDidLoad() { FatherViewController::viewDidLoad(); }
void NVAllChaptersViewController::viewWillAppear(bool animated) { FatherViewController::viewWillAppear(animated); }
void NVAllChaptersViewController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
}
long NVAllChaptersViewController::numberOfSectionsInTableView(ui::TableView&) { return 0; }
long NVAllChaptersViewController::numberOfRowsInSection(ui::TableView&, long) { return 0; }
std::shared_ptr<ui::TableViewCell> NVAllChaptersViewController::cellForRowAtIndexPath(ui::TableView&,
                                                                                      const ui::IndexPath&) {
  return nullptr;
}
double NVAllChaptersViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return 41; }
double NVAllChaptersViewController::heightForHeaderInSection(ui::TableView&, long) { return 32; }
double NVAllChaptersViewController::heightForFooterInSection(ui::TableView&, long) { return 0.1; }
std::shared_ptr<ui::View> NVAllChaptersViewController::viewForHeaderInSection(ui::TableView&, long) {
  return nullptr;
}
void NVAllChaptersViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {}
long NVAllChaptersViewController::numberOfItemsInSection(ui::CollectionView&, long) { return 0; }
std::shared_ptr<ui::CollectionViewCell> NVAllChaptersViewController::cellForItemAtIndexPath(ui::CollectionView&,
                                                                                           const ui::IndexPath&) {
  return nullptr;
}
void NVAllChaptersViewController::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath&) {}
void NVAllChaptersViewController::scrollViewDidEndDecelerating(ui::ScrollView&) {}
