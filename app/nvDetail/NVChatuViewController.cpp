#include "app/nvDetail/NVChatuViewController.h"

#include "app/NVWorksDetail/WorkPicModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

std::shared_ptr<NVChatuViewController> NVChatuViewController::create() {
  return std::shared_ptr<NVChatuViewController>(new NVChatuViewController());
}

std::shared_ptr<ChatuScrollView> NVChatuViewController::pageAt(long) const { return nullptr; }
void NVChatuViewController::viewDidLoad() { FatherViewController::viewDidLoad(); }
void NVChatuViewController::viewWillAppear(bool animated) { FatherViewController::viewWillAppear(animated); }
void NVChatuViewController::viewWillDisappear(bool animated) { FatherViewController::viewWillDisappear(animated); }
void NVChatuViewController::layoutUI() {}
void NVChatuViewController::layoutItem() {}
void NVChatuViewController::chatuScrollViewTapBtnActionClicked() {}
void NVChatuViewController::allChatuBtnClicked() {}
void NVChatuViewController::scrollViewDidEndDecelerating(ui::ScrollView&) {}
