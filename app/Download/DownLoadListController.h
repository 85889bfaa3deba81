// The chapter picker for downloading a paged comic: every chapter as a tile
// with the image quality, the order, single and all selection, the count and
// size of the selection against the free space, and the start of the
// download (locked chapters are bought through the chapter gate first).
// While open it follows the comic's download book: queued tiles show
// waiting, progress and finished. "下载管理" opens the download manager.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Download/KPDownloadPannel.h"
#include "app/Shared/Download/KPComicdownloadComponetDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

class DownLoadListCellModel;
class KPComicDownloadBook;
class KPDiskMemoryShower;
namespace ui {
class Button;
class CollectionView;
class Label;
}  // namespace ui

class DownLoadListController : public FatherViewController,
                               public ui::CollectionViewDataSource,
                               public ui::CollectionViewDelegate,
                               public KPComicdownloadComponetDelegate,
                               public KPDownloadPannelDelegate {
 public:
  static constexpr const char* kHighQuality = "高清";
  static constexpr const char* kNormalQuality = "普通";
  static constexpr const char* kSmoothQuality = "流畅";

  static std::shared_ptr<DownLoadListController> create();

  // The comic: "bookid", "title", "thumb".
  const foundation::Value& downLoadListDic() const { return _downLoadListDic; }
  void setDownLoadListDic(foundation::Value book) { _downLoadListDic = std::move(book); }
  // The chapters in the detail page's order.
  const std::vector<foundation::Value>& chapterArray() const { return _chapterArray; }
  void setChapterArray(std::vector<foundation::Value> chapters) { _chapterArray = std::move(chapters); }
  // Called every time the picker is about to disappear.
  void setMyBlock(std::function<void()> block) { _myBlock = std::move(block); }

  const std::vector<std::shared_ptr<DownLoadListCellModel>>& tiles() const { return _tiles; }
  // The chosen quality: "高清", "普通" or "流畅".
  const std::string& imageType() const { return _imageType; }
  std::shared_ptr<ui::CollectionView> collectionView() const { return _collectionView.lock(); }
  std::shared_ptr<KPDownloadPannel> pannelView() const { return _pannelView.lock(); }
  std::shared_ptr<KPDiskMemoryShower> diskShowerView() const { return _diskShowerView.lock(); }
  std::shared_ptr<ui::Button> reverseBtn() const { return _reverseBtn.lock(); }
  std::shared_ptr<ui::Label> selectQualityLabel() const { return _selectQualityLabel.lock(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void loadDataFromSQDB();
  void getChapterData();
  void refreshChapterSize();
  bool anyModelInStateNone() const;
  void refreshFooter();
  void startDownLoadTask();

  void selectQualityBgTapHandler();
  // Index 0 高清, 1 普通, 2 流畅; others are ignored.
  void chooseQuality(long index);
  void reverseBtnHandler();
  void rightBarButtonItemHandler();

  // KPDownloadPannelDelegate
  void allSelBtnClicked(ui::Button& button) override;
  void downloadBtnCliked(ui::Button& button) override;
  // ui::CollectionViewDataSource
  long numberOfSectionsInCollectionView(ui::CollectionView& collectionView) override;
  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  // ui::CollectionViewDelegate
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;
  // KPComicdownloadComponetDelegate
  void componentProgressHasChanged(const std::shared_ptr<KPComicdownloadComponet>& component,
                                   double progress) override;
  void componentStateHasChanged(const std::shared_ptr<KPComicdownloadComponet>& component, unsigned state,
                                unsigned oldState) override;

 protected:
  DownLoadListController() = default;

 private:
  std::string bookID() const;
  std::shared_ptr<KPComicDownloadBook> queuedBook() const;
  void createHeader();
  void createFooter();
  void createGrid();
  void createNavigationItems();
  void setQuality(const std::string& quality);
  void relayoutTile(std::size_t index);
  void queueChosenTiles(const std::vector<std::shared_ptr<DownLoadListCellModel>>& chosen);

  foundation::Value _downLoadListDic = foundation::Value::object();
  std::vector<foundation::Value> _chapterArray;
  std::function<void()> _myBlock;
  std::vector<std::shared_ptr<DownLoadListCellModel>> _tiles;
  std::string _imageType = kNormalQuality;
  std::string _bookID;
  std::weak_ptr<ui::View> _headerView;
  std::weak_ptr<ui::Label> _selectQualityLabel;
  std::weak_ptr<ui::Button> _reverseBtn;
  std::weak_ptr<KPDownloadPannel> _pannelView;
  std::weak_ptr<KPDiskMemoryShower> _diskShowerView;
  std::weak_ptr<ui::CollectionView> _collectionView;
  std::shared_ptr<ui::Button> _rightBarButton;
};
