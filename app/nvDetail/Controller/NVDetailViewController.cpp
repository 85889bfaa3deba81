#include "app/nvDetail/Controller/NVDetailViewController.h"

#include "app/Comments/KPComments/AuthorCommentModel.h"
#include "app/Comments/KPComments/CommentModel.h"
#include "app/Rewards/AwardListModel.h"
#include "app/nvDetail/NovelInfoModel.h"
#include "app/nvDetail/NovelInfoView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

std::shared_ptr<NVDetailViewController> NVDetailViewController::create() {
  return std::shared_ptr<NVDetailViewController>(new NVDetailViewController());
}

NVDetailViewController::~NVDetailViewController() = default;

void NVDetailViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("书籍详情");
}

void NVDetailViewController::viewWillAppear(bool animated) { FatherViewController::viewWillAppear(animated); }
void NVDetailViewController::viewDidAppear(bool animated) { FatherViewController::viewDidAppear(animated); }
void NVDetailViewController::viewWillDisappear(bool animated) { FatherViewController::viewWillDisappear(animated); }
void NVDetailViewController::didReceiveMemoryWarning() { FatherViewController::didReceiveMemoryWarning(); }
void NVDetailViewController::createCustomBackItem() { FatherViewController::createCustomBackItem(); }

void NVDetailViewController::commentViewWithDeleteOrReportBtnWithType(long, const std::string&) {}
void NVDetailViewController::authorCommentViewWithClickUserViewWithCommentid(const std::string&) {}
void NVDetailViewController::authorCommentViewWithDeleteBtnWithCommentid(const std::string&) {}
void NVDetailViewController::authorCommentViewWithReportBtnWithCommentid(const std::string&) {}
void NVDetailViewController::clickedButtonAtIndex(ui::AlertView&, long) {}
void NVDetailViewController::needPushToChargeVC(const std::shared_ptr<ui::ViewController>&) {}
long NVDetailViewController::numberOfItemsInSection(ui::CollectionView&, long) { return 0; }
std::shared_ptr<ui::CollectionViewCell> NVDetailViewController::cellForItemAtIndexPath(ui::CollectionView&,
                                                                                       const ui::IndexPath&) {
  return ui::CollectionViewCell::create();
}
void NVDetailViewController::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath&) {}
