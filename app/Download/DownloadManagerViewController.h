// The list of the download manager: one row per comic of the download queue
// with its chapter counts, used space and start-all / pause-all button; an
// edit mode that selects comics and deletes them with every downloaded
// chapter; the space bar with the space all downloads use. A tapped comic
// opens its download detail screen.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Shared/Collection/CollectionToolBar.h"
#include "app/Shared/Download/DownloadEditablePage.h"
#include "app/Shared/Download/KPComicdownloadComponetDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class DownloadManagerModel;
class KPDiskMemoryShower;
class KPShowEmptyImgageView;
namespace ui {
class Button;
class TableView;
}  // namespace ui

class DownloadManagerViewController : public FatherViewController,
                                      public KPComicdownloaderDelegate,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate,
                                      public CollectionToolBarDelegate,
                                      public DownloadEditablePage {
 public:
  static constexpr double kShowerHeight = 26;
  static constexpr double kToolBarHeight = 49;
  // The status and navigation bars and the container's title strip.
  static constexpr double kAboveHeight = 104;

  static std::shared_ptr<DownloadManagerViewController> create();

  const std::vector<std::shared_ptr<DownloadManagerModel>>& dataArr() const { return _dataArr; }
  std::int64_t seletedCount() const { return _seletedCount; }
  std::shared_ptr<ui::TableView> downloadTableView();
  std::shared_ptr<KPDiskMemoryShower> shower();
  const std::shared_ptr<CollectionToolBar>& toolBar() const { return _toolBar; }
  std::shared_ptr<ui::Button> editBtn() const { return _editBtn.lock(); }
  // DownloadEditablePage
  void setEditBtn(const std::shared_ptr<ui::Button>& button) override;
  bool hasRows() const override { return !_dataArr.empty(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void setData();
  void refreshShower();
  void allSelectItem();
  void unAllSelectItem();
  void refreshToolBarBtnsState();
  void deleteData();
  void deleteDataSource();
  void showEmptyImageView(bool show);

  // KPComicdownloaderDelegate
  void componentStateHasChanged(const std::shared_ptr<KPComicdownloadComponet>& component, unsigned state,
                                unsigned oldState) override;
  // CollectionToolBarDelegate
  void didSelectBtnWithView(CollectionToolBar& bar, ui::Button& button) override;
  // ui::TableViewDataSource
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  DownloadManagerViewController() = default;

 private:
  bool isEditing() const;
  double viewHeight() const;
  void placeShower(double bottom);
  void leaveEditModeViews();
  void flipRow(std::size_t index, ui::Button& selectButton);

  std::vector<std::shared_ptr<DownloadManagerModel>> _dataArr;
  std::weak_ptr<ui::TableView> _downloadTableView;
  std::shared_ptr<CollectionToolBar> _toolBar;
  std::int64_t _seletedCount = 0;
  std::weak_ptr<KPShowEmptyImgageView> _emptyImageView;
  std::weak_ptr<KPDiskMemoryShower> _shower;
  std::weak_ptr<ui::Button> _editBtn;
};
