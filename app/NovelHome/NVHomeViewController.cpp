#include "app/NovelHome/NVHomeViewController.h"

#include "app/NovelHome/NVHomeParsing.h"
#include "platform/ui/ScrollView.h"

std::shared_ptr<NVHomeViewController> NVHomeViewController::create() {
  return std::shared_ptr<NVHomeViewController>(new NVHomeViewController());
}

NVHomeViewController::NVHomeViewController() = default;
NVHomeViewController::~NVHomeViewController() = default;

long NVHomeViewController::currentPage() const { return 1; }

void NVHomeViewController::viewDidLoad() { FatherViewController::viewDidLoad(); }
void NVHomeViewController::viewWillAppear(bool animated) { FatherViewController::viewWillAppear(animated); }
void NVHomeViewController::viewWillDisappear(bool animated) { FatherViewController::viewWillDisappear(animated); }
void NVHomeViewController::toRequest() {}
void NVHomeViewController::refreshHeader() {}
void NVHomeViewController::getDayUpdateNewData() {}
void NVHomeViewController::scrollToRecommandView() {}
void NVHomeViewController::selectButtonItemClickedIndex(long) {}
void NVHomeViewController::searchButtonClicked() {}
void NVHomeViewController::selectedImageByIndex(long) {}
void NVHomeViewController::selectedCollectionViewItem(const foundation::Value&) {}
void NVHomeViewController::selectedTopicByIndex(long) {}
void NVHomeViewController::moreButtonClickByTagIndex(long) {}
void NVHomeViewController::seleteCollectionItemByIndex(long) {}
void NVHomeViewController::didSelectRankBoard(const std::shared_ptr<NVHomeRankModel>&) {}
