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

#include "app/Download/ComicDownloadPickerController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

class DownLoadListCellModel;
namespace ui {
class CollectionView;
class Label;
}  // namespace ui

class DownLoadListController : public ComicDownloadPickerController,
                               public ui::CollectionViewDataSource,
                               public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kHighQuality = "高清";
  static constexpr const char* kNormalQuality = "普通";
  static constexpr const char* kSmoothQuality = "流畅";

  static std::shared_ptr<DownLoadListController> create();

  // The chapters in the detail page's order.
  const std::vector<foundation::Value>& chapterArray() const { return _chapterArray; }
  void setChapterArray(std::vector<foundation::Value> chapters) { _chapterArray = std::move(chapters); }
  // Called every time the picker is about to disappear.
  void setMyBlock(std::function<void()> block) { _myBlock = std::move(block); }

  const std::vector<std::shared_ptr<DownLoadListCellModel>>& tiles() const { return _tiles; }
  // The chosen quality: "高清", "普通" or "流畅".
  const std::string& imageType() const { return _imageType; }
  std::shared_ptr<ui::CollectionView> collectionView() const { return _collectionView.lock(); }
  std::shared_ptr<ui::Label> selectQualityLabel() const { return _selectQualityLabel.lock(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void loadDataFromSQDB();
  void getChapterData();
  void refreshChapterSize();
  bool anyModelInStateNone() const;
  void refreshFooter();
  void startDownLoadTask() override;

  void selectQualityBgTapHandler();
  // Index 0 高清, 1 普通, 2 流畅; others are ignored.
  void chooseQuality(long index);

  // KPDownloadPannelDelegate
  void allSelBtnClicked(ui::Button& button) override;
  // ui::CollectionViewDataSource
  long numberOfSectionsInCollectionView(ui::CollectionView& collectionView) override;
  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  // ui::CollectionViewDelegate
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;
  // KPComicdownloadComponetDelegate
  void componentStateHasChanged(const std::shared_ptr<KPComicdownloadComponet>& component, unsigned state,
                                unsigned oldState) override;

 protected:
  DownLoadListController() = default;
  std::string bookID() const override;
  void reverseRows() override;
  std::size_t pickerRowCount() const override { return _tiles.size(); }
  std::shared_ptr<KPComicChapterModel> pickerRowChapter(std::size_t index) const override;
  void relayoutRow(std::size_t index) override;

 private:
  void createHeader();
  void createGrid();
  void createNavigationItems();
  void setQuality(const std::string& quality);
  void queueChosenTiles(const std::vector<std::shared_ptr<DownLoadListCellModel>>& chosen);

  std::vector<foundation::Value> _chapterArray;
  std::function<void()> _myBlock;
  std::vector<std::shared_ptr<DownLoadListCellModel>> _tiles;
  std::string _imageType = kNormalQuality;
  std::string _bookID;
  std::weak_ptr<ui::View> _headerView;
  std::weak_ptr<ui::Label> _selectQualityLabel;
  std::weak_ptr<ui::CollectionView> _collectionView;
};
