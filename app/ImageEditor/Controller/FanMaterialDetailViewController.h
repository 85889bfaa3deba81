// The material page picker: a comic's material chapters on the left, the
// pages of the current chapter on the right. The user marks pages (up to 9
// in mode "0", 1 in mode "1"), taps "开始编辑", the pages are downloaded as
// one batch and go to a new editor pager ("0") or back to the editor pager
// below ("1", through singleVCBlock).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class CMAnimationView;
class DownloadImageProgress;
class FanItemModel;
class FanListModel;

// Configured through its setters before the view loads: viewDidLoad lays out the cover and title
// from _thumb and _cTitle, and at once requests the chapters of _bookid. A later change to these
// does not reach the views already built.
class FanMaterialDetailViewController : public FatherViewController,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate,
                                        public ui::CollectionViewDataSource,
                                        public ui::CollectionViewDelegate {
 public:
  using PictureBlock = std::function<void(const std::shared_ptr<const graphics::Image>&)>;
  static constexpr const char* kTitle = "同人素材";

  // The constructor is private so that a shared pointer owns the screen from the start; the
  // callbacks depend on weak_from_this, which is empty without one.
  static std::shared_ptr<FanMaterialDetailViewController> create();

  void setBookid(std::string bookid) { _bookid = std::move(bookid); }
  const std::string& bookid() const { return _bookid; }
  void setCTitle(std::string title) { _cTitle = std::move(title); }
  const std::string& cTitle() const { return _cTitle; }
  void setThumb(std::string thumb) { _thumb = std::move(thumb); }
  const std::string& thumb() const { return _thumb; }
  // "0" allows 9 pages, "1" one; other values keep the maximum.
  void setType(std::string type);
  const std::string& type() const { return _type; }
  // Called only in mode "1", with the first picture, after the stack has been popped.
  void setSingleVCBlock(PictureBlock block) { _singleVCBlock = std::move(block); }

  std::size_t maxCount() const { return _maxCount; }
  const std::vector<std::shared_ptr<FanItemModel>>& selectArray() const { return _selectArray; }
  const std::vector<std::shared_ptr<FanListModel>>& chapters() const { return _chapters; }
  const std::vector<std::shared_ptr<FanItemModel>>& pages() const { return _pages; }

  // Needs a loaded view, as it first hides the progress overlay. Without a navigation controller
  // or without pictures it goes no further.
  void pushWith(const std::vector<std::shared_ptr<const graphics::Image>>& pictures);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // Chapter column
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // Page grid
  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

 private:
  FanMaterialDetailViewController() = default;
  void buildViews();
  void requestChapters();
  void chaptersFailed(const std::string& serverMessage);
  // The failure in the page grid's place; none takes it away.
  void showPagesFailure(const std::optional<std::string>& serverMessage, const std::string& carid);
  void requestImageServer();
  // Takes the list by value because it reverses it, and a caller may pass _chapters itself.
  void orderChapters(std::vector<std::shared_ptr<FanListModel>> chapters);
  void requestPages(const std::string& carid);
  // The index counts within _pages; one past the end is ignored.
  void togglePage(std::size_t index);
  void refreshCount();
  void setStartButtonShown(bool shown);
  void startEditing();
  std::string cdnBase() const;

  std::string _bookid;
  std::string _cTitle;
  std::string _thumb;
  std::string _type;
  PictureBlock _singleVCBlock;
  // Upper bound for the size of _selectArray, checked before a mark is added.
  std::size_t _maxCount = 0;
  // Empty until the image server request succeeds; cdnBase supplies a substitute meanwhile.
  std::string _cdnUrl;
  // In display order, which the order button reverses.
  std::vector<std::shared_ptr<FanListModel>> _chapters;
  // Pages of the current chapter. Marked entries are the same objects as in _selectArray, so a
  // change of isSelect is seen through both.
  std::vector<std::shared_ptr<FanItemModel>> _pages;
  // Marked pages from all the chapters visited, in the order they were marked.
  std::vector<std::shared_ptr<FanItemModel>> _selectArray;
  // Row in _chapters whose pages the grid shows; it has to move together with the isSelect flags
  // of the chapters.
  std::size_t _rowIndex = 0;
  std::shared_ptr<ui::TableView> _tableView;
  std::shared_ptr<ui::CollectionView> _collectionView;
  std::shared_ptr<ui::Label> _countLabel;
  std::shared_ptr<ui::Button> _startButton;
  std::shared_ptr<CMAnimationView> _cmView;
  // Set by startEditing and dropped when the screen disappears; a new start cancels the one
  // before.
  std::shared_ptr<DownloadImageProgress> _batch;
  bool _startShown = false;
  std::shared_ptr<ui::View> _pagesFailure;
};
