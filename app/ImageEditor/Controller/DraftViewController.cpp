/*
 * Shows the saved drafts in a two-column grid, opens one in the editor, and in edit mode selects
 * and deletes them. The list is read from the archive each time the screen appears, and each draft
 * carries its own selected flag. _selectedCount and _isSelectAll sum up those flags for the bottom
 * menu, so whatever changes a flag must update them too. Changes go to the list first, and the
 * grid is then reloaded from it.
 */
#include "app/ImageEditor/Controller/DraftViewController.h"

#include <algorithm>
#include <string>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIColorHelp.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/ImageEditor/Controller/ArchiveManager.h"
#include "app/ImageEditor/Controller/EditorPageViewController.h"
#include "app/ImageEditor/Controller/SingleEditViewController.h"
#include "app/ImageEditor/Controller/StoryBoardViewController.h"
#include "app/Shared/Views/DraftCollectionViewCell.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace {
const graphics::Color kSystemOrange = graphics::Color::rgb255(255, 149, 0);
constexpr double kDraftToastSeconds = 1.5;
}  // namespace

std::shared_ptr<DraftViewController> DraftViewController::create() {
  return std::shared_ptr<DraftViewController>(new DraftViewController());
}

void DraftViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  createUIHUD();
}

void DraftViewController::createUIHUD() {
  navigationItem()->setTitleView(setATitleView("草稿箱"));
  view()->setBackgroundColor(graphics::Color::rgb255(246, 246, 246));
  const double W = ui::Screen::mainScreen().bounds().width();
  const double H = ui::Screen::mainScreen().bounds().height();
  auto layout = ui::CollectionViewFlowLayout::create();
  // Three gaps of 10 points are taken off the width before halving: on a 375-point screen each
  // cell is 172.5 wide, and 10 + 172.5 + 10 + 172.5 + 10 makes 375 again.
  const double w = (W - 30) * 0.5;
  layout->setItemSize({w, w + 60});
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(10);
  layout->setSectionInset({10, 10, 0, 10});
  // The view starts below the navigation and status bars, so their 64 points come off the height.
  // With a screen height of 667 the grid is 603 high, and the menu covers 563 to 603.
  _draftCollectionView = ui::CollectionView::create({0, 0, W, H - 64}, layout);
  _draftCollectionView->setBackgroundColor(graphics::Color::whiteColor());
  _draftCollectionView->setShowsHorizontalScrollIndicator(false);
  _draftCollectionView->registerClass<DraftCollectionViewCell>(DraftCollectionViewCell::kReuseIdentifier);
  auto self = std::static_pointer_cast<DraftViewController>(sharedController());
  _draftCollectionView->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(self));
  _draftCollectionView->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(self));
  _draftCollectionView->setAccessibilityIdentifier("drafts.grid");
  view()->addSubview(_draftCollectionView);

  _bottomMenuView = ui::View::create({0, H - 40 - 64, W, 40});
  _bottomMenuView->setBackgroundColor(UIColorHelp::colorWithHex(0xe5e5e5));
  _bottomMenuView->setHidden(true);
  view()->addSubview(_bottomMenuView);

  _selectAllButton = ui::Button::create(ui::ButtonType::custom);
  _selectAllButton->setFrame({0, 0, W / 2, 40});
  _selectAllButton->titleLabel()->setFont(graphics::Font::systemFont(15));
  _selectAllButton->setTitle("全选");
  _selectAllButton->setTitle("取消全选", ui::ControlState::selected);
  _selectAllButton->setTitleColor(graphics::Color::black());
  _selectAllButton->setAccessibilityIdentifier("drafts.selectAll");
  _selectAllButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { selectAllButtonClick(); });
  _bottomMenuView->addSubview(_selectAllButton);

  _deleteButton = ui::Button::create(ui::ButtonType::custom);
  _deleteButton->setFrame({W / 2, 0, W / 2, 40});
  _deleteButton->titleLabel()->setFont(graphics::Font::systemFont(15));
  _deleteButton->setAccessibilityIdentifier("drafts.delete");
  _deleteButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { deleteButtonClick(); });
  _bottomMenuView->addSubview(_deleteButton);
  // Puts the button into its empty state, disabled and without a number; it needs _deleteButton to
  // exist, so it comes last.
  setDeleteButtonTitleAndColorByNum(0, graphics::Color::black());
}

void DraftViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // The list is read before anything else because the edit button, the empty view and the limit
  // check below all depend on it. The selection is dropped, but _isEdit is left alone, so edit
  // mode survives a visit to another screen.
  getData();
  _selectedCount = 0;
  _isSelectAll = false;
  _selectAllButton->setSelected(false);
  setDeleteButtonTitleAndColorByNum(0, graphics::Color::black());
  createRightItem();
  _draftCollectionView->reloadData();
  showEmptyViewIfNeeded();
  // The toast comes up on each appearance while the number of drafts is at or over the limit.
  if (_dataSource.size() >= static_cast<std::size_t>(ArchiveManager::kMaxDraftCount)) {
    HudHelpers::show(kBoxFullToast, kDraftToastSeconds);
  }
}

void DraftViewController::getData() {
  _dataSource = ArchiveManager::shareInstance().searchArchiveFileList();
  // Turns the archive's order round, so the last draft it lists comes first in the grid.
  std::reverse(_dataSource.begin(), _dataSource.end());
}

void DraftViewController::createRightItem() {
  // The button is rebuilt each time, so its state is carried over: in edit mode it keeps the
  // selected title. After a deletion both values are already false and it starts with the normal
  // one.
  const bool selected = _rightButton && _rightButton->isSelected();
  _rightButton = ui::Button::create(ui::ButtonType::custom);
  _rightButton->setFrame({0, 0, 80, 20});
  _rightButton->titleLabel()->setFont(graphics::Font::systemFont(15));
  _rightButton->setTitle("编辑");
  _rightButton->setTitle("完成", ui::ControlState::selected);
  _rightButton->setTitleColor(UIColorHelp::colorWithHex(0x1e1e1e));
  _rightButton->setSelected(selected && _isEdit);
  _rightButton->setAccessibilityIdentifier("drafts.edit");
  _rightButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { editButtonClick(); });
  _rightButton->sizeToFit();
  // With no drafts there is nothing to edit, so this must run after _dataSource has changed.
  _rightButton->setHidden(_dataSource.empty());
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(_rightButton));
}

void DraftViewController::setGridHeight(double height) {
  auto frame = _draftCollectionView->frame();
  _draftCollectionView->setFrame({frame.x(), frame.y(), frame.width(), height});
}

void DraftViewController::showEmptyViewIfNeeded() {
  if (!_dataSource.empty()) {
    if (_emptyView) _emptyView->removeFromSuperview();
    _emptyView.reset();
    return;
  }
  // Repeated calls while the list is empty keep the one view instead of stacking another. It is
  // centred on the grid's current frame, so the grid height must be set before this.
  if (_emptyView) return;
  _emptyView = KPShowEmptyImgageView::showEmptyImageViewToView(view());
  _emptyView->setAccessibilityIdentifier("drafts.empty");
  const ui::Rect grid = _draftCollectionView->frame();
  _emptyView->setCenter({grid.midX(), grid.midY()});
}

void DraftViewController::editButtonClick() {
  _rightButton->setSelected(!_rightButton->isSelected());
  _isEdit = !_isEdit;
  const double H = ui::Screen::mainScreen().bounds().height();
  // The grid gives up 40 points to the menu in edit mode, 563 instead of 603 on a 667-point
  // screen, so the last row can scroll clear of it.
  setGridHeight(_isEdit ? H - 64 - 40 : H - 64);
  _bottomMenuView->setHidden(!_isEdit);
  _draftCollectionView->reloadData();
}

void DraftViewController::selectAllButtonClick() {
  _selectAllButton->setSelected(!_selectAllButton->isSelected());
  _isSelectAll = !_isSelectAll;
  if (!_isSelectAll) {
    _selectedCount = 0;
    setDeleteButtonTitleAndColorByNum(0, graphics::Color::black());
  } else {
    _selectedCount = static_cast<long>(_dataSource.size());
    setDeleteButtonTitleAndColorByNum(_selectedCount, kSystemOrange);
  }
  // Cells take their tick from these flags when the grid reloads, so the flags must be written
  // first. This also reaches drafts that have no cell on screen.
  for (const auto& draft : _dataSource) draft->selected = _isSelectAll;
  _draftCollectionView->reloadData();
}

// The colour counts only from 1 upwards; below that the button is disabled and black whatever is
// passed. A count of 3 gives the title 删除(3).
void DraftViewController::setDeleteButtonTitleAndColorByNum(long count, graphics::Color color) {
  if (count < 1) {
    _deleteButton->setEnabled(false);
    _deleteButton->setTitle("删除");
    _deleteButton->setTitleColor(graphics::Color::black());
    _deleteButton->setTitleColor(graphics::Color::black(), ui::ControlState::disabled);
    return;
  }
  _deleteButton->setEnabled(true);
  _deleteButton->setTitle(foundation::StringFormat::format("删除(%ld)", {count}));
  _deleteButton->setTitleColor(color);
}

void DraftViewController::deleteButtonClick() {
  auto alert = ui::AlertView::create("提示", "是否删除所选的草稿，删除后无法找回", {}, std::string("取消"), {"确定"});
  alert->onClick = foundation::guard(weak_from_this(), [this](ui::AlertView& shown, long index) {
    if (index == shown.cancelButtonIndex()) return;
    // Edit mode ends as soon as the deletion is confirmed, and the grid gets back the height the
    // menu took. Cancelling returns above this, so mode and selection stay as they were.
    _isEdit = false;
    _rightButton->setSelected(false);
    _bottomMenuView->setHidden(true);
    setGridHeight(ui::Screen::mainScreen().bounds().height() - 64);
    auto& archive = ArchiveManager::shareInstance();
    if (_isSelectAll) {
      for (const auto& draft : _dataSource) archive.deleteFileByPaths(draft->filePath);
      _dataSource.clear();
    } else {
      // Drafts that stay are gathered in a second list in their old order, so nothing is removed
      // from _dataSource while the loop walks it.
      std::vector<std::shared_ptr<ArchiveModel>> kept;
      for (const auto& draft : _dataSource) {
        if (draft->selected) {
          archive.deleteFileByPaths(draft->filePath);
        } else {
          kept.push_back(draft);
        }
      }
      _dataSource = std::move(kept);
    }
    _isSelectAll = false;
    _selectAllButton->setSelected(false);
    _selectedCount = 0;
    // These calls look at the shortened list: the edit button hides and the empty view appears
    // when the last draft has gone.
    createRightItem();
    setDeleteButtonTitleAndColorByNum(0, graphics::Color::black());
    _draftCollectionView->reloadData();
    showEmptyViewIfNeeded();
  });
  alert->show();
}

long DraftViewController::numberOfItemsInSection(ui::CollectionView&, long) {
  return static_cast<long>(_dataSource.size());
}

std::shared_ptr<ui::CollectionViewCell> DraftViewController::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                                   const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<DraftCollectionViewCell>(
      collectionView.dequeueReusableCell(DraftCollectionViewCell::kReuseIdentifier, indexPath));
  const auto index = static_cast<std::size_t>(indexPath.item());
  if (index >= _dataSource.size()) return cell;
  const auto& draft = _dataSource[index];
  cell->setAccessibilityIdentifier("draft." + std::to_string(index));
  cell->selectButton()->setAccessibilityIdentifier("draft.select." + std::to_string(index));
  // The number is the position in the grid, counted from 1, and not part of the draft, so drafts
  // are renumbered after a deletion.
  cell->bookNameLabel()->setText(foundation::StringFormat::format("草稿%ld", {static_cast<long>(index + 1)}));
  cell->topImageView()->setImage(draft->cover);
  cell->timeLabel()->setText(draft->date);
  // Cells are reused, so the tick and its visibility are set each time; otherwise a cell would
  // show the state of the draft it held before.
  cell->selectButton()->setSelected(draft->selected);
  cell->selectButton()->setHidden(!_isEdit);
  // The block keeps the position, not the draft, so it holds only until the list changes. The
  // reload after a change hands out new positions, and toggleDraft() checks the range.
  cell->selectBlock = foundation::guard(weak_from_this(), [this, index](ui::Button& button) { toggleDraft(index, button); });
  return cell;
}

// The button's new state decides what the draft's flag becomes, so the two must agree beforehand.
// With 3 drafts, ticking the third brings the count to 3 and turns select-all on; unticking one
// turns it off and leaves 2.
void DraftViewController::toggleDraft(std::size_t index, ui::Button& button) {
  if (index >= _dataSource.size()) return;
  button.setSelected(!button.isSelected());
  const auto& draft = _dataSource[index];
  if (button.isSelected()) {
    draft->selected = true;
    ++_selectedCount;
    if (_selectedCount == static_cast<long>(_dataSource.size())) {
      _isSelectAll = true;
      _selectAllButton->setSelected(true);
    }
  } else {
    if (_isSelectAll) {
      _isSelectAll = false;
      _selectAllButton->setSelected(false);
    }
    draft->selected = false;
    --_selectedCount;
  }
  setDeleteButtonTitleAndColorByNum(_selectedCount, kSystemOrange);
}

void DraftViewController::didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  const auto index = static_cast<std::size_t>(indexPath.item());
  if (index >= _dataSource.size()) return;
  // In edit mode a tap on the cell does the same as a tap on its tick button. The reload then
  // redraws the tick from the draft's flag. Outside edit mode the tap opens the draft.
  if (_isEdit) {
    auto cell = std::dynamic_pointer_cast<DraftCollectionViewCell>(collectionView.cellForItemAtIndexPath(indexPath));
    if (cell) toggleDraft(index, *cell->selectButton());
    collectionView.reloadData();
    return;
  }
  openDraft(*_dataSource[index]);
}

void DraftViewController::openDraft(const ArchiveModel& draft) {
  auto pager = EditorPageViewController::create();
  pager->setFilePathForDraft(draft.filePath);
  std::vector<std::shared_ptr<BaseEditorViewController>> pages;
  for (const auto& model : draft.models) {
    // Null entries are skipped and the other pages keep their order. Each model tells which of the
    // two page kinds to build.
    if (!model) continue;
    if (model->isStoryBoardPage()) {
      pages.push_back(StoryBoardViewController::getInstanceWithModel(*model));
    } else {
      pages.push_back(SingleEditViewController::getInstanceWithModel(*model));
    }
  }
  // The pager gets the draft's path and its pages before it is pushed, so it has both when it
  // comes on screen.
  pager->configBaseEditorVCs(pages);
  if (auto navigation = navigationController()) navigation->pushViewController(pager, true);
}
