// The drafts box: the saved works as a grid of covers, newest first; a tap
// reopens a work in a new pager; edit mode selects drafts to delete.
#pragma once

#include <memory>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/ImageEditor/Model/ArchiveModel.h"
#include "platform/graphics/Color.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

// Declares a screen that is both the data source and the delegate of one collection view, so item
// counts, cells and taps all pass through the same object. The grid, the edit and select-all
// flags, the selection count and the list of ArchiveModel objects are kept side by side as
// members, so the button handlers and the grid callbacks work on shared state.
class KPShowEmptyImgageView;

class DraftViewController : public FatherViewController,
                            public ui::CollectionViewDataSource,
                            public ui::CollectionViewDelegate {
 public:
  // EditorPageViewController has a constant of the same name with a longer text, which adds that
  // the current edit will not be saved; the two are not interchangeable.
  static constexpr const char* kBoxFullToast = "您的草稿箱已经满了";

  static std::shared_ptr<DraftViewController> create();

  // Hands out the live vector, not a copy; a caller that needs the list to outlast a change here
  // must copy it.
  const std::vector<std::shared_ptr<ArchiveModel>>& dataSource() const { return _dataSource; }
  long selectedCount() const { return _selectedCount; }
  bool isEdit() const { return _isEdit; }

  void getData();
  void editButtonClick();
  void selectAllButtonClick();
  void deleteButtonClick();
  void setDeleteButtonTitleAndColorByNum(long count, graphics::Color color);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

 protected:
  // Protected, so outside code gets an instance through create() and it starts out owned by a
  // shared_ptr.
  DraftViewController() = default;

 private:
  void createUIHUD();
  void createRightItem();
  void toggleDraft(std::size_t index, ui::Button& button);
  void openDraft(const ArchiveModel& draft);
  void setGridHeight(double height);
  // The empty picture and its caption over the grid while there is no draft.
  void showEmptyViewIfNeeded();

  std::vector<std::shared_ptr<ArchiveModel>> _dataSource;
  std::shared_ptr<ui::CollectionView> _draftCollectionView;
  std::shared_ptr<ui::View> _bottomMenuView;
  std::shared_ptr<ui::Button> _selectAllButton;
  std::shared_ptr<ui::Button> _deleteButton;
  std::shared_ptr<ui::Button> _rightButton;
  std::shared_ptr<KPShowEmptyImgageView> _emptyView;
  bool _isEdit = false;
  bool _isSelectAll = false;
  long _selectedCount = 0;
};
