// A grid of the comics in the download queue, one bookcase cell per book
// with its live progress, an edit mode that selects books, deletion of the
// selected books, and a tap that opens a book's download detail screen. It
// is its own data source and delegate; whoever embeds it gives its frame,
// item size and the use of deleteBlock and setEdite.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewFlowLayout.h"

class BookCaseItem;
namespace ui {
class Label;
class ViewController;
}  // namespace ui

class DownLoadCollectionVIew : public ui::CollectionView,
                               public ui::CollectionViewDataSource,
                               public ui::CollectionViewDelegateFlowLayout {
 public:
  static constexpr const char* kReuseIdentifier = "identifier";
  static constexpr const char* kEmptyText = "您还没有下载漫画，快去下载吧~";
  static constexpr const char* kDeletingText = "正在删除,请勿关闭应用";

  static std::shared_ptr<DownLoadCollectionVIew> initWithFrame(const ui::Rect& frame,
                                                               std::shared_ptr<ui::CollectionViewLayout> layout);

  // One row per queued book, rebuilt when the queue's book count changed.
  const std::vector<std::shared_ptr<BookCaseItem>>& dataArray();
  std::shared_ptr<ui::Label> tipLabel();
  // Called after every item tap with 1 and the number of selected rows.
  std::function<void(long kind, std::int32_t selectedCount)> deleteBlock;

  void setEdite(bool editing);
  std::int32_t allSelectedItemCount() const;
  void deleteSelectedBooks();
  // The controller of the first superview that belongs to one.
  std::shared_ptr<ui::ViewController> viewController() const;

  using ui::CollectionView::cellForItemAtIndexPath;
  using ui::CollectionView::numberOfItemsInSection;
  using ui::CollectionView::numberOfSections;

  // ui::CollectionViewDataSource
  long numberOfSectionsInCollectionView(ui::CollectionView& collectionView) override;
  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  // ui::CollectionViewDelegate
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  // ui::CollectionViewDelegateFlowLayout
  ui::EdgeInsets insetForSectionAtIndex(ui::CollectionView& collectionView, ui::CollectionViewLayout& layout,
                                        long section) override;
  double minimumLineSpacingForSectionAtIndex(ui::CollectionView& collectionView, ui::CollectionViewLayout& layout,
                                             long section) override;
  double minimumInteritemSpacingForSectionAtIndex(ui::CollectionView& collectionView,
                                                  ui::CollectionViewLayout& layout, long section) override;

 protected:
  explicit DownLoadCollectionVIew(const ui::Rect& frame);

 private:
  std::vector<std::shared_ptr<BookCaseItem>> _dataArray;
  std::weak_ptr<ui::Label> _tipLabel;
};
