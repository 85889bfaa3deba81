// How the plaza's views and screens open other screens: on the navigation
// stack of the screen that shows them, the work detail page and the web page
// through the route table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Routes/AppScreens.h"
#include "platform/foundation/Value.h"

#include "platform/ui/Forward.h"

class PlazaNavigation {
 public:
  // The first screen up the view's tree; nullptr when none shows it.
  static std::shared_ptr<ui::ViewController> owningScreen(const ui::View& view);
  // Pushes screen on from's navigation stack; nothing when either is missing.
  static void push(const std::shared_ptr<ui::ViewController>& from, const std::shared_ptr<ui::ViewController>& screen,
                   bool animated);
  static void openWorkDetail(const std::shared_ptr<ui::ViewController>& from,
                             const AppScreens::WorkDetailOpening& opening);
  // The pictures of a work ("work_pic" dictionaries) full screen.
  static void openPictureViewer(const std::shared_ptr<ui::ViewController>& from, std::string title,
                                const std::vector<std::string>& urls, const foundation::Value& pictures,
                                long currentIndex, std::string worksID);
  // Only http and https addresses open; anything else does nothing.
  static void openWebPage(const std::shared_ptr<ui::ViewController>& from, const std::string& url);
};
