// What the sweeps over the screens share: the screens no route reaches,
// opened from inside their areas, and the state that opening a screen
// leaves behind, put back between screens.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Circle/CircleHome/ZibbQuanRankViewController.h"
#include "app/General/Utility/GCDTimeManager.h"
#include "app/General/Utility/MemoryHandle.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/My/Fans/FansListViewController.h"
#include "app/My/Fans/KPMyAttentionViewController.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/Messages/MessageCenter.h"
#include "app/Shared/SendQueue/TableManager.h"

namespace insidescreens {

struct InsideScreen {
  std::string name;
  std::function<std::shared_ptr<ui::ViewController>()> make;
};

inline const std::vector<InsideScreen>& all() {
  static const std::vector<InsideScreen> screens = {
      {"FansListViewController", [] { return FansListViewController::create(); }},
      {"KPMyAttentionViewController", [] { return KPMyAttentionViewController::create(); }},
      {"ZibbQuanRankViewController", [] { return ZibbQuanRankViewController::create(); }},
  };
  return screens;
}

inline void resetScreensState() {
  MemoryHandle::defaultHandle().deleteAllData();
  GCDTimeManager::sharedInstance()->cancelAllTimer();
  SelectFaceString::clearAllCache();
  MyCollectInfoMgr::resetForTesting();
  MessageCenter::resetForTesting();
  TableManager::close();
}

}  // namespace insidescreens
