// The top bar of the bookcase tab: the page titles "漫画" and "小说" with a
// yellow indicator under the selected one and a red update dot on each, and
// three icon buttons (edit, download, history). Every button is tagged 1000
// plus its index and a tap selects that index: 0 and 1 pick a page (the
// selected title is disabled, so it takes the dark colour), 2 toggles the
// edit button, 3 and 4 open the download and history screens. While the edit
// button is selected the download and history buttons hide and the edit
// icon turns into its "done" form.
#pragma once

#include <memory>

#include "platform/foundation/Subscription.h"
#include "platform/ui/View.h"

class BookCaseEditButton;

class CollectionNaviBarDelegate {
 public:
  virtual ~CollectionNaviBarDelegate() = default;
  virtual void didSelectBtnAtIndex(long /*index*/) {}
};

class CollectionNaviBar : public ui::View {
 public:
  enum Index : long { comicIndex = 0, novelIndex = 1, editIndex = 2, downloadIndex = 3, historyIndex = 4 };

  static constexpr long kFirstButtonTag = 1000;
  static constexpr double kHeight = 64;
  static constexpr double kIndicatorDuration = 0.3;
  static constexpr const char* kComicTitle = "漫画";
  static constexpr const char* kNovelTitle = "小说";

  static std::shared_ptr<CollectionNaviBar> initWithFrame(const ui::Rect& frame);

  // Stores the index, updates the buttons and tells the delegate.
  void setSelectIndex(long index);
  long selectIndex() const { return _selectIndex; }
  void btnClick(ui::Button& button);
  // Runs on every change of the edit button's `selected`.
  void editBtnSelected(bool selected);

  std::shared_ptr<ui::Button> comicBtn() const { return _comicBtn.lock(); }
  std::shared_ptr<ui::Button> novelBtn() const { return _novelBtn.lock(); }
  std::shared_ptr<BookCaseEditButton> editBtn() const { return _editBtn.lock(); }
  std::shared_ptr<ui::Button> downloadBtn() const { return _downloadBtn.lock(); }
  std::shared_ptr<ui::Button> historyBtn() const { return _historyBtn.lock(); }
  std::shared_ptr<ui::View> selectView() const { return _selectView.lock(); }
  std::shared_ptr<ui::View> isComicUpdateView() const { return _isComicUpdateView.lock(); }
  std::shared_ptr<ui::View> isNovelUpdateView() const { return _isNovelUpdateView.lock(); }

  std::shared_ptr<CollectionNaviBarDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<CollectionNaviBarDelegate> delegate) { _delegate = std::move(delegate); }

 protected:
  explicit CollectionNaviBar(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void buildViews();
  std::shared_ptr<ui::Button> makeButton(long index);
  std::shared_ptr<ui::View> makeUpdateDot(const ui::Button& title);
  double titleCenterY() const;

  std::weak_ptr<ui::Button> _comicBtn;
  std::weak_ptr<ui::Button> _novelBtn;
  std::weak_ptr<BookCaseEditButton> _editBtn;
  std::weak_ptr<ui::Button> _downloadBtn;
  std::weak_ptr<ui::Button> _historyBtn;
  std::weak_ptr<ui::View> _selectView;
  std::weak_ptr<ui::View> _isComicUpdateView;
  std::weak_ptr<ui::View> _isNovelUpdateView;
  long _selectIndex = 0;
  std::weak_ptr<CollectionNaviBarDelegate> _delegate;
  foundation::Subscription _editObservation;
};
