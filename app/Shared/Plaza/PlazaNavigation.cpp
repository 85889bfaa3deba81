/*
 * Opens screens for the plaza's views. The open methods build their screen from the route table
 * and hand it to push, which alone touches the navigation stack and also does the checks for a
 * missing screen or stack.
 */
#include "app/Shared/Plaza/PlazaNavigation.h"

#include "app/General/Categorys/UIViewViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/Routes/LinkURL.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

std::shared_ptr<ui::ViewController> PlazaNavigation::owningScreen(const ui::View& view) {
  return UIViewViewController::getVC(view);
}

void PlazaNavigation::push(const std::shared_ptr<ui::ViewController>& from,
                           const std::shared_ptr<ui::ViewController>& screen, bool animated) {
  // Callers may pass the result of owningScreen unchecked: a null screen on either side, or one
  // outside a navigation stack, makes the call do nothing.
  if (!from || !screen) return;
  if (auto navigation = from->navigationController()) navigation->pushViewController(screen, animated);
}

void PlazaNavigation::openWorkDetail(const std::shared_ptr<ui::ViewController>& from,
                                     const AppScreens::WorkDetailOpening& opening) {
  push(from, AppScreens::shared().workDetail(opening), true);
}

void PlazaNavigation::openPictureViewer(const std::shared_ptr<ui::ViewController>& from, std::string title,
                                        const std::vector<std::string>& urls, const foundation::Value& pictures,
                                        long currentIndex, std::string worksID) {
  AppScreens::PictureViewerOpening opening;
  opening.title = std::move(title);
  opening.urls = urls;
  // The viewer gets the picture records next to the plain addresses; currentIndex is passed on as
  // it came, without a range check here.
  opening.pictures = WorkPicModel::listWithArray(pictures);
  opening.currentIndex = currentIndex;
  opening.worksID = std::move(worksID);
  push(from, AppScreens::shared().pictureViewer(opening), true);
}

void PlazaNavigation::openWebPage(const std::shared_ptr<ui::ViewController>& from, const std::string& url) {
  // Checked before the route table is asked, so no page is built for another kind of address.
  if (!LinkURL(url).isWeb()) return;
  push(from, AppScreens::shared().webPage(url), true);
}
