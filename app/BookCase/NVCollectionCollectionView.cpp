#include "app/BookCase/NVCollectionCollectionView.h"

#include <algorithm>

#include "app/BookCase/MyCollectInfoMgr.h"
#include "app/BookCase/NVCaseCell.h"
#include "app/BookCase/NVReaderOpening.h"
#include "app/General/Categorys/UIViewViewController.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/My/UserManager.h"
#include "app/NVReader/NVCaseModel.h"
#include "app/NVReader/NVDataBase.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "app/nvDetail/Controller/NVDetailViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

using foundation::Value;

namespace {

double nvGridScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }

}  // namespace

NVCaseGridView::NVCaseGridView(const ui::Rect& frame, std::shared_ptr<ui::CollectionViewLayout> layout)
    : ui::CollectionView(frame, std::move(layout)) {}

void NVCaseGridView::setupGrid(double interItemSpacing) {
  if (auto flow = std::dynamic_pointer_cast<ui::CollectionViewFlowLayout>(collectionViewLayout())) {
    const double width = nvGridScreenWidth();
    flow->setSectionInset(ui::EdgeInsets{width / 30, width / 30, 10, width / 30});
    flow->setMinimumInteritemSpacing(interItemSpacing);
    flow->setMinimumLineSpacing(2);
  }
  setContentInset(ui::EdgeInsets{0, 0, 40, 0});
  registerClass<NVCaseCell>(NVCaseCell::kReuseIdentifier);
  auto self = std::static_pointer_cast<NVCaseGridView>(sharedView());
  setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
}

long NVCaseGridView::numberOfItemsInSection(ui::CollectionView& /*collectionView*/, long /*section*/) {
  didCountItems();
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::CollectionViewCell> NVCaseGridView::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                               const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<NVCaseCell>(
      collectionView.dequeueReusableCell(NVCaseCell::kReuseIdentifier, indexPath));
  const auto index = static_cast<std::size_t>(indexPath.item());
  if (index < _dataArray.size()) cell->setCaseModel(_dataArray[index]);
  if (!showsUpdateMarks()) cell->setIsUpdate(false);
  return cell;
}

void NVCaseGridView::didSelectItemAtIndexPath(ui::CollectionView& /*collectionView*/, const ui::IndexPath& indexPath) {
  const auto index = static_cast<std::size_t>(indexPath.item());
  if (index >= _dataArray.size()) return;
  const auto model = _dataArray[index];
  if (model->editeState == 1 || model->editeState == 2) {
    didSelectWithEdite(indexPath, *model);
    return;
  }
  openItem(model, indexPath.item());
}

void NVCaseGridView::didSelectWithEdite(const ui::IndexPath& indexPath, NVCaseModel& model) {
  model.editeState = model.editeState == 1 ? 2 : 1;
  reloadItemsAtIndexPaths({indexPath});
  if (_selectBlock) _selectBlock(indexPath.item(), model.editeState == 2);
}

void NVCaseGridView::scrollViewWillBeginDragging(ui::ScrollView& /*scrollView*/) { setScrollsToTop(true); }

void NVCaseGridView::showEmptyImageView() {
  if (_emptyImageView.lock()) return;
  auto host = superview();
  if (!host) return;
  auto empty = KPShowEmptyImgageView::showEmptyImageViewToView(host);
  auto owner = viewController();
  const bool tabBarHidden = owner && owner->hidesBottomBarWhenPushed();
  const ui::Rect grid = frame();
  empty->setCenter({host->bounds().width() / 2, grid.y() + grid.height() / 2 - (tabBarHidden ? 33 : 58)});
  _emptyImageView = empty;
}

std::shared_ptr<ui::ViewController> NVCaseGridView::viewController() const { return UIViewViewController::getVC(*this); }

// The collection grid.

std::shared_ptr<NVCollectionCollectionView> NVCollectionCollectionView::create(
    const ui::Rect& frame, std::shared_ptr<ui::CollectionViewLayout> layout) {
  std::shared_ptr<NVCollectionCollectionView> grid(new NVCollectionCollectionView(frame, nullptr));
  grid->setCollectionViewLayout(std::move(layout));
  grid->setupGrid(0);
  return grid;
}

void NVCollectionCollectionView::didCountItems() {
  foundation::NotificationCenter::defaultCenter().post(dataArray().empty() ? kShowRecommendNotification
                                                                           : kHiddenRecommendNotification);
}

void NVCollectionCollectionView::openItem(const std::shared_ptr<NVCaseModel>& model, long /*index*/) {
  if (_selectCollectBlock) _selectCollectBlock(model);
  const std::string bid = foundation::stringValue(model->bid);
  NVReaderOpening::open(NVReaderOpening::forBook(bid, model->title, model->thumb), viewController());
  auto& items = dataArray();
  std::erase(items, model);
  items.insert(items.begin(), model);
  MyCollectInfoMgr::shareInstance().setNvCollectInfoArray(items);
  hitUserCollectionDataWithBid(bid);
}

void NVCollectionCollectionView::hitUserCollectionDataWithBid(const std::string& bid) {
  const std::string userid = UserManager::userid();
  if (foundation::intValue(Value(userid)) <= 0) return;
  NVXfrNetworkAPI::hitCollectByUserid(
      Value(userid), Value(bid), Value("0"), Value("0"),
      [userid, bid](Value& reply) {
        if (foundation::stringValue(reply, "code") != "0") return;
        const Value* time = foundation::find(foundation::dictValue(reply, "data"), "time");
        const Value hitTime = time ? *time : Value();
        NVDataBase::dataBase().updataWithCollectWithBidAndHitTime(bid, userid, foundation::stringValue(hitTime));
        auto& manager = MyCollectInfoMgr::shareInstance();
        for (const auto& entry : manager.NvCollectInfoArray()) {
          if (entry && foundation::stringValue(entry->bid) == bid) {
            entry->hit_time = hitTime;
            break;
          }
        }
        manager.isNovelCollectionUpdate();
      },
      nullptr, false);
}

// The history grid.

std::shared_ptr<NVHistoryCollectionView> NVHistoryCollectionView::create(const ui::Rect& frame,
                                                                         std::shared_ptr<ui::CollectionViewLayout> layout) {
  std::shared_ptr<NVHistoryCollectionView> grid(new NVHistoryCollectionView(frame, nullptr));
  grid->setCollectionViewLayout(std::move(layout));
  grid->setupGrid(nvGridScreenWidth() / 48);
  return grid;
}

void NVHistoryCollectionView::didCountItems() {
  if (!dataArray().empty()) {
    if (auto empty = _emptyImageView.lock()) empty->removeFromSuperview();
    _emptyImageView.reset();
    return;
  }
  showEmptyImageView();
}

void NVHistoryCollectionView::openItem(const std::shared_ptr<NVCaseModel>& model, long /*index*/) {
  auto owner = viewController();
  auto navigation = owner ? owner->navigationController() : nullptr;
  if (!navigation) return;
  auto detail = NVDetailViewController::create();
  detail->setBookid(foundation::stringValue(model->bid));
  navigation->pushViewController(detail, true);
}
