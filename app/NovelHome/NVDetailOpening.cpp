#include "app/NovelHome/NVDetailOpening.h"

#include "app/nvDetail/Controller/NVDetailViewController.h"
#include "platform/ui/NavigationController.h"

void NVDetailOpening::pushDetail(const std::string& bookid, const foundation::Value& basicInfo,
                                 const std::shared_ptr<ui::ViewController>& from) {
  auto navigation = from ? from->navigationController() : nullptr;
  if (!navigation) return;
  auto detail = NVDetailViewController::create();
  detail->setBookid(bookid);
  if (basicInfo.is_object() && !basicInfo.empty()) detail->setBasicInfoDic(basicInfo);
  navigation->pushViewController(detail, true);
}
