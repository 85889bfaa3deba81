#include "app/NovelHome/NVCollectRecommendController.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Views/KPShowEmptyImgageView.h"

std::shared_ptr<NVCollectRecommendController> NVCollectRecommendController::create() {
  return std::shared_ptr<NVCollectRecommendController>(new NVCollectRecommendController());
}

void NVCollectRecommendController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f6f6f6"));
  KPShowEmptyImgageView::showEmptyImageViewToView(view());
}
