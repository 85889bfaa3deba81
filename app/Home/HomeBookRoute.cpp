#include "app/Home/HomeBookRoute.h"

#include "app/Routes/AppRoute.h"
#include "app/Routes/AppScreens.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

bool HomeBookRoute::openBook(const foundation::Value& book, const std::shared_ptr<ui::ViewController>& from) {
  if (!from) return false;
  // In the comic lists a view type of "0" (or none) is a paged comic, any other a vertical comic.
  const std::string viewType = foundation::stringValue(book, "view_type");
  const bool paged = viewType.empty() || foundation::intValue(book, "view_type") == 0;
  const foundation::Value* bookid = foundation::find(book, "bookid");
  const AppRoute route =
      AppRoute::forViewType(foundation::Value(paged ? "0" : "1"), bookid ? *bookid : foundation::Value());
  auto screen = AppScreens::shared().makeScreen(route);
  if (!screen) AppScreens::showScreenNotAvailable(route);
  auto navigation = from->navigationController();
  if (!screen || !navigation) return false;
  navigation->pushViewController(screen, true);
  return true;
}
