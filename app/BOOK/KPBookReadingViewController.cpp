#include "app/BOOK/KPBookReadingViewController.h"

#include <algorithm>
#include <numbers>

#include "app/BOOK/KPBookReadingBrowser.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/MessageCenter/APPSetManager.h"
#include "app/XFR/MHXfrCommentMessageRequests.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

foundation::UserDefaults& readerDefaults() { return foundation::UserDefaults::standardUserDefaults(); }

// Missing, empty or "1" reads as the first value.
bool storedAsFirstValue(const char* key) {
  const std::string stored = readerDefaults().stringForKey(key);
  return stored.empty() || stored == "1";
}

void reportReaderEvent(const char* pageView, const char* uniqueVisitor, const char* label) {
  AnalyticsEvents::kp_eventPV(pageView, uniqueVisitor, foundation::Value{{label, label}});
}

}  // namespace

std::shared_ptr<KPBookReadingViewController> KPBookReadingViewController::create() {
  return std::shared_ptr<KPBookReadingViewController>(new KPBookReadingViewController());
}

// --- Settings ---

long KPBookReadingViewController::watchModel() const { return storedAsFirstValue(kReadModelKey) ? 1 : 0; }

void KPBookReadingViewController::setWacthModel(long model) {
  readerDefaults().setString(kReadModelKey, model == 1 ? "1" : "2");
}

long KPBookReadingViewController::orientation() const { return storedAsFirstValue(kDeviceOrientationKey) ? 1 : 3; }

void KPBookReadingViewController::setOrientation(long orientation) {
  readerDefaults().setString(kDeviceOrientationKey, orientation == 1 ? "1" : "2");
}

unsigned long KPBookReadingViewController::imageQualityType() const {
  switch (UIViewControllerKP_helper::getNetWorkStaus()) {
    case 1:
      return APPSetManager::sharedAPPSetManager().appMobileNetQuality();
    case 2:
      return APPSetManager::sharedAPPSetManager().appWifiNetQuality();
    default:
      return 1;
  }
}

unsigned long KPBookReadingViewController::imageQuality() {
  const unsigned long quality = imageQualityType();
  return quality <= 1 ? quality : 2;
}

void KPBookReadingViewController::setImageQuality(unsigned long quality) {
  switch (UIViewControllerKP_helper::getNetWorkStaus()) {
    case 1:
      APPSetManager::sharedAPPSetManager().setAppMobileNetQuality(quality);
      break;
    case 2:
      APPSetManager::sharedAPPSetManager().setAppWifiNetQuality(quality);
      break;
    default:
      break;
  }
}

void KPBookReadingViewController::changeReadLight() {
  const bool system = readerDefaults().stringForKey(kUseSystemLightKey) == "YES";
  ui::Screen::mainScreen().setBrightness(readerDefaults().floatForKey(system ? kSystemLightKey : kCustomLightKey));
}

ui::InterfaceOrientationMask KPBookReadingViewController::supportedInterfaceOrientations() const {
  return orientation() == 3 ? ui::InterfaceOrientationMask::landscapeRight : ui::InterfaceOrientationMask::portrait;
}

ui::InterfaceOrientation KPBookReadingViewController::preferredInterfaceOrientationForPresentation() const {
  return orientation() == 3 ? ui::InterfaceOrientation::landscapeRight : ui::InterfaceOrientation::portrait;
}

// --- Screen ---

void KPBookReadingViewController::applyOrientationTransform() {
  auto root = view();
  if (orientation() != 3) {
    root->setTransform(foundation::AffineTransform::identity());
    return;
  }
  // The app stays portrait: landscape is this view turned a quarter.
  const foundation::Size size = root->bounds().size;
  root->setBounds({0, 0, std::max(size.width, size.height), std::min(size.width, size.height)});
  root->setTransform(foundation::AffineTransform::rotation(std::numbers::pi / 2));
}

void KPBookReadingViewController::viewDidLoad() {
  KPBaseReadingViewController::viewDidLoad();
  applyOrientationTransform();
  std::weak_ptr<KPBookReadingViewController> weak =
      std::static_pointer_cast<KPBookReadingViewController>(sharedController());
  observations().push_back(
      foundation::NotificationCenter::defaultCenter().addObserver(kReadLightNotification, [weak](const auto&) {
        if (auto self = weak.lock()) self->changeReadLight();
      }));
  setView_type("0");
  initContentView();
  auto app = ui::Application::shared();
  app->setStatusBarHidden(true, ui::StatusBarAnimation::fade);
  app->setStatusBarStyle(ui::StatusBarStyle::defaultStyle);
}

void KPBookReadingViewController::viewWillAppear(bool animated) {
  KPBaseReadingViewController::viewWillAppear(animated);
  reportReaderEvent("event_cartoon_details_pv", "event_cartoon_details_uv", "进入漫画阅读页");
  changeReadLight();
}

// --- Taps and scrolling ---

void KPBookReadingViewController::tapGesHandler(ui::GestureRecognizer& recognizer) {
  auto browser = browserVC();
  if (!browser) return;
  const foundation::Rect bounds = selfViewBound();
  const foundation::Point point = recognizer.locationInView(view().get());
  if (watchModel() == 1) {
    if (point.x < bounds.width() * 0.25) {
      browser->clickTurnToPrePage();
    } else if (point.x > bounds.width() * 0.25 * 3) {
      browser->clickTurnToNextPage();
    } else {
      showTopBottorBar();
    }
    return;
  }
  if (point.y < bounds.height() * 0.25) {
    browser->clickTurnToPrePage();
  } else if (point.y > bounds.height() * 0.25 * 3) {
    browser->clickTurnToNextPage();
  } else {
    showTopBottorBar();
  }
}

void KPBookReadingViewController::beginScroll() { KPBaseReadingViewController::beginScroll(); }

// --- Chapter comment count ---

void KPBookReadingViewController::didRequestedIamgesInfoAndConvertToChapterModel(
    const std::shared_ptr<KPBookReadingChpaterModel>& chapter) {
  KPBaseReadingViewController::didRequestedIamgesInfoAndConvertToChapterModel(chapter);
  if (chapter) requestChapterCommentCount(chapter->chapterID());
}

void KPBookReadingViewController::requestChapterCommentCount(const std::string& chapterID) {
  std::weak_ptr<KPBookReadingViewController> weak =
      std::static_pointer_cast<KPBookReadingViewController>(sharedController());
  MHXfrCommentMessageRequests::getTiaomanChapterCommentCountByUserid(
      foundation::Value(getUserid()), foundation::Value(bookID()), foundation::Value(chapterID), foundation::Value("0"),
      foundation::Value("0"), MHXfrSettings::shared().comicBase() + kCommentCountPath,
      [weak](foundation::Value& reply) {
        auto self = weak.lock();
        if (!self || foundation::intValue(reply, "code") != 0) return;
        self->_chapterCommentNum =
            foundation::stringValue(foundation::dictValue(reply, "data"), "comment_num");
        self->refreshBar();
      },
      nullptr, false);
}
