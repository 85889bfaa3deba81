// The chapter picker for downloading a vertical comic: rows with cover,
// title, lock badge and check box, the order, single and all selection, the
// count and size of the selection against the free space, and the start of
// the download (locked chapters are bought through the chapter gate first).
// Vertical comics download at normal quality, the quality the header shows
// and the sizes count. While open it follows the comic's download book.
#pragma once

#include <memory>
#include <vector>

#include "app/Download/ComicDownloadPickerController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class KPVertComicDownloadModel;
class TMBookChapterModel;
namespace ui {
class TableView;
}  // namespace ui

class KPVertComicDownloadListViewController : public ComicDownloadPickerController,
                                              public ui::TableViewDataSource,
                                              public ui::TableViewDelegate {
 public:
  static constexpr double kHeaderHeight = 35;
  // The quality vertical comics are downloaded and counted at: normal.
  static constexpr unsigned kDownloadQuality = 1;

  static std::shared_ptr<KPVertComicDownloadListViewController> create();

  // The chapter models in the detail page's order.
  const std::vector<std::shared_ptr<TMBookChapterModel>>& TMBChapterModels() const { return _TMBChapterModels; }
  void setTMBChapterModels(std::vector<std::shared_ptr<TMBookChapterModel>> models) {
    _TMBChapterModels = std::move(models);
  }

  const std::vector<std::shared_ptr<KPVertComicDownloadModel>>& cellModels() const { return _cellModels; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView.lock(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void initCellModels();
  void loadDataFromSQDB();
  void getChapterData();
  void refreshChapterSize();
  void refreshAllSelBtn();
  void startDownLoadTask() override;
  void backVC();

  // KPDownloadPannelDelegate
  void allSelBtnClicked(ui::Button& button) override;
  // ui::TableViewDataSource
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // KPComicdownloadComponetDelegate
  void componentStateHasChanged(const std::shared_ptr<KPComicdownloadComponet>& component, unsigned state,
                                unsigned oldState) override;

 protected:
  KPVertComicDownloadListViewController() = default;
  void reverseRows() override;
  std::size_t pickerRowCount() const override { return _cellModels.size(); }
  std::shared_ptr<KPComicChapterModel> pickerRowChapter(std::size_t index) const override;
  void relayoutRow(std::size_t index) override;

 private:
  void createHeader();
  void createTable();
  void createNavigationItems();
  void queueChosenRows(const std::vector<std::shared_ptr<KPVertComicDownloadModel>>& chosen);

  std::vector<std::shared_ptr<TMBookChapterModel>> _TMBChapterModels;
  std::vector<std::shared_ptr<KPVertComicDownloadModel>> _cellModels;
  std::weak_ptr<ui::TableView> _tableView;
  std::weak_ptr<ui::View> _headerView;
};
