// The edit bar at the bottom of the bookcase, history and download lists: one
// row of equal buttons, "全选" first and "删除" last, with "更新提醒" and
// "取消提醒" between them on the collection pages. A tap flips the button's
// `selected` and tells the delegate; the owner shows its selection on the
// buttons (showSelection). A fresh bar has only "全选" enabled.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

class CollectionToolBar;

class CollectionToolBarDelegate {
 public:
  virtual ~CollectionToolBarDelegate() = default;
  // After the bar has flipped button's `selected`.
  virtual void didSelectBtnWithView(CollectionToolBar& /*bar*/, ui::Button& /*button*/) {}
};

class CollectionToolBar : public ui::View {
 public:
  static constexpr long kFirstButtonTag = 1000;
  static constexpr double kHeight = 49;
  static constexpr const char* kAllSelectTitle = "全选";
  static constexpr const char* kUnAllSelectTitle = "取消全选";
  static constexpr const char* kPushTitle = "更新提醒";
  static constexpr const char* kUnPushTitle = "取消提醒";
  static constexpr const char* kDeleteTitle = "删除";

  static std::shared_ptr<CollectionToolBar> initWithFrame(const ui::Rect& frame,
                                                          const std::vector<std::string>& titles);

  // Roles by tag: up to two titles 1000 select all and 1001 delete; three or
  // four titles 1000 to 1003 select all, reminder on, reminder off, delete.
  // Unset (nullptr) where the bar has no such button.
  std::shared_ptr<ui::Button> allSelectBtn() const { return _allSelectBtn.lock(); }
  std::shared_ptr<ui::Button> pushBtn() const { return _pushBtn.lock(); }
  std::shared_ptr<ui::Button> unPushBtn() const { return _unPushBtn.lock(); }
  std::shared_ptr<ui::Button> deleteBtn() const { return _deleteBtn.lock(); }
  const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return _buttons; }

  std::shared_ptr<CollectionToolBarDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<CollectionToolBarDelegate> delegate) { _delegate = std::move(delegate); }

  // selected of total rows chosen: with none, every button but "全选" off
  // and "全选" unselected; else "删除" on and "全选" selected when all are.
  void showSelection(std::size_t selected, std::size_t total);
  // "更新提醒" on while a chosen row has no reminder, "取消提醒" while one has.
  void showReminders(bool anyWithout, bool anyWith);

  void btnClick(ui::Button& button);
  void layoutSubviews() override;

 protected:
  explicit CollectionToolBar(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void createBottomViewWithArray(const std::vector<std::string>& titles);

  std::vector<std::shared_ptr<ui::Button>> _buttons;
  std::vector<std::shared_ptr<ui::View>> _separators;
  std::shared_ptr<ui::View> _topLine;
  std::weak_ptr<ui::Button> _allSelectBtn;
  std::weak_ptr<ui::Button> _pushBtn;
  std::weak_ptr<ui::Button> _unPushBtn;
  std::weak_ptr<ui::Button> _deleteBtn;
  std::weak_ptr<CollectionToolBarDelegate> _delegate;
};
