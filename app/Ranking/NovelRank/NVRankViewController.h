// The novel rank pager of one board: the tabs 周榜, 月榜 and 总榜 (a yellow
// background marks the chosen one) over the three pages. Opened from the
// home's "more" button (isFromNVHome) it is one page of weekly popularity,
// "一周人气 (*^__^*)", without tabs.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/ui/PageViewController.h"

class NVHomeRankModel;

class NVRankViewController : public FatherViewController,
                             public ui::PageViewControllerDataSource,
                             public ui::PageViewControllerDelegate {
 public:
  static std::shared_ptr<NVRankViewController> create();

  const std::shared_ptr<NVHomeRankModel>& homeRankModel() const { return _homeRankModel; }
  void setHomeRankModel(std::shared_ptr<NVHomeRankModel> board) { _homeRankModel = std::move(board); }
  bool isFromNVHome() const { return _isFromNVHome; }
  void setIsFromNVHome(bool fromHome) { _isFromNVHome = fromHome; }

  const std::vector<std::shared_ptr<ui::ViewController>>& pages() const { return _pages; }
  long selectedIndex() const { return _selectedIndex; }
  void selectTab(long index);

  void viewDidLoad() override;

  std::shared_ptr<ui::ViewController> viewControllerBeforeViewController(ui::PageViewController& pager,
                                                                         ui::ViewController& page) override;
  std::shared_ptr<ui::ViewController> viewControllerAfterViewController(ui::PageViewController& pager,
                                                                        ui::ViewController& page) override;
  void didFinishAnimating(ui::PageViewController& pager, bool finished, const Controllers& previous,
                          bool completed) override;

 protected:
  NVRankViewController() = default;

 private:
  long indexOf(const ui::ViewController& page) const;
  void markTab(long index);

  std::shared_ptr<NVHomeRankModel> _homeRankModel;
  bool _isFromNVHome = false;
  std::array<std::shared_ptr<ui::Button>, 3> _buttons;
  std::vector<std::shared_ptr<ui::ViewController>> _pages;
  std::shared_ptr<ui::PageViewController> _pageViewController;
  long _selectedIndex = 0;
};
