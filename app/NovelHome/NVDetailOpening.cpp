#include "app/NovelHome/NVDetailOpening.h"

#include "app/nvDetail/Controller/NVDetailViewController.h"
#include "platform/ui/NavigationController.h"

namespace {

// Hands the page what the list knows of the book, where the page takes it.
template <class Detail>
void handOverNovelBasicInfo(Detail& detail, const foundation::Value& basicInfo) {
  if constexpr (requires { detail.setBasicInfoDic(basicInfo); }) {
    if (basicInfo.is_object() && !basicInfo.empty()) detail.setBasicInfoDic(basicInfo);
  }
}

}  // namespace

void NVDetailOpening::pushDetail(const std::string& bookid, const foundation::Value& basicInfo,
                                 const std::shared_ptr<ui::ViewController>& from) {
  auto navigation = from ? from->navigationController() : nullptr;
  if (!navigation) return;
  auto detail = NVDetailViewController::create();
  detail->setBookid(bookid);
  handOverNovelBasicInfo(*detail, basicInfo);
  navigation->pushViewController(detail, true);
}
