/*
 * Opens a novel's detail page on the navigation stack of the page that asks for it.
 */
#include "app/Shared/BookLists/NVDetailOpening.h"

#include "app/Routes/AppScreens.h"

#include "platform/ui/NavigationController.h"

void NVDetailOpening::pushDetail(const std::string& bookid, const foundation::Value& basicInfo,
                                 const std::shared_ptr<ui::ViewController>& from) {
  auto navigation = from ? from->navigationController() : nullptr;
  // Checked before the page is asked for, so a null from builds nothing either.
  if (!navigation) return;
  navigation->pushViewController(AppScreens::shared().novelDetailPage(bookid, basicInfo), true);
}
