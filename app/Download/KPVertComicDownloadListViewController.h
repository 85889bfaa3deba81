// The chapter picker for downloading a vertical comic: rows with cover,
// title, lock badge and check box, the order, single and all selection, the
// count and size of the selection against the free space, and the start of
// the download (locked chapters are bought through the chapter gate first).
// Vertical comics download at normal quality, the quality the header shows
// and the sizes count. While open it follows the comic's download book.
#pragma once

#include <memory>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Download/KPDownloadPannel.h"
#include "app/Shared/Download/KPComicdownloadComponetDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class KPComicDownloadBook;
class KPDiskMemoryShower;
class KPVertComicDownloadModel;
class TMBookChapterModel;
namespace ui {
class Button;
class TableView;
}  // namespace ui

class KPVertComicDownloadListViewController : public FatherViewController,
                                              public ui::TableViewDataSource,
                                              public ui::TableViewDelegate,
                                              public KPComicdownloadComponetDelegate,
                                              public KPDownloadPannelDelegate {
 public:
  static constexpr double kHeaderHeight = 35;
  static constexpr double kShowerHeight = 26;
  // The quality vertical comics are downloaded and counted at: normal.
  static constexpr unsigned kDownloadQuality = 1;

  static std::shared_ptr<KPVertComicDownloadListViewController> create();

  // The chapter models in the detail page's order.
  const std::vector<std::shared_ptr<TMBookChapterModel>>& TMBChapterModels() const { return _TMBChapterModels; }
  void setTMBChapterModels(std::vector<std::shared_ptr<TMBookChapterModel>> models) {
    _TMBChapterModels = std::move(models);
  }
  // The comic: "bookid", "title", "thumb".
  const foundation::Value& downLoadListDic() const { return _downLoadListDic; }
  void setDownLoadListDic(foundation::Value book) { _downLoadListDic = std::move(book); }

  const std::vector<std::shared_ptr<KPVertComicDownloadModel>>& cellModels() const { return _cellModels; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView.lock(); }
  std::shared_ptr<KPDownloadPannel> pannelView() const { return _pannelView.lock(); }
  std::shared_ptr<KPDiskMemoryShower> diskShowerView() const { return _diskShowerView.lock(); }
  std::shared_ptr<ui::Button> reverseBtn() const { return _reverseBtn.lock(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void initCellModels();
  void loadDataFromSQDB();
  void getChapterData();
  void refreshChapterSize();
  void refreshAllSelBtn();
  void startDownLoadTask();
  void reverseBtnHandler();
  void rightBarButtonItemHandler();
  void backVC();

  // KPDownloadPannelDelegate
  void allSelBtnClicked(ui::Button& button) override;
  void downloadBtnCliked(ui::Button& button) override;
  // ui::TableViewDataSource
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // KPComicdownloadComponetDelegate
  void componentProgressHasChanged(const std::shared_ptr<KPComicdownloadComponet>& component,
                                   double progress) override;
  void componentStateHasChanged(const std::shared_ptr<KPComicdownloadComponet>& component, unsigned state,
                                unsigned oldState) override;

 protected:
  KPVertComicDownloadListViewController() = default;

 private:
  std::string bookID() const;
  std::shared_ptr<KPComicDownloadBook> queuedBook() const;
  void createFooter();
  void createHeader();
  void createTable();
  void createNavigationItems();
  void relayoutRow(std::size_t index);
  void queueChosenRows(const std::vector<std::shared_ptr<KPVertComicDownloadModel>>& chosen);

  std::vector<std::shared_ptr<TMBookChapterModel>> _TMBChapterModels;
  foundation::Value _downLoadListDic = foundation::Value::object();
  std::vector<std::shared_ptr<KPVertComicDownloadModel>> _cellModels;
  std::weak_ptr<ui::TableView> _tableView;
  std::weak_ptr<ui::View> _headerView;
  std::weak_ptr<KPDownloadPannel> _pannelView;
  std::weak_ptr<KPDiskMemoryShower> _diskShowerView;
  std::weak_ptr<ui::Button> _reverseBtn;
  std::shared_ptr<ui::Button> _rightBarButton;
};
