// The novel tab's top bar: one rounded page button per title (tag 1000 +
// index), a yellow indicator under the selected one and a search button on
// the right. Taps go to the delegate; the owner selects a button with
// setSelectIndex, which slides the indicator under it (at once the first
// time, over 0.3 seconds afterwards).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace ui {
class Button;
}

class NVCustomerNavBarViewDelegate {
 public:
  virtual ~NVCustomerNavBarViewDelegate() = default;
  virtual void selectButtonItemClickedIndex(ui::Button& /*button*/) {}
  virtual void searchButtonClicked() {}
};

class NVCustomerNavBarView : public ui::View {
 public:
  static constexpr long kFirstButtonTag = 1000;
  static constexpr double kIndicatorAnimationSeconds = 0.3;

  static std::shared_ptr<NVCustomerNavBarView> create(const ui::Rect& frame, const std::vector<std::string>& titles);

  std::shared_ptr<NVCustomerNavBarViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<NVCustomerNavBarViewDelegate> delegate) { _delegate = std::move(delegate); }

  unsigned long selectIndex() const { return _selectIndex; }
  // Selects the button with the tag, unselects every other button and moves
  // the indicator under it.
  void setSelectIndex(unsigned long tag);

  std::shared_ptr<ui::Button> selectItemButton() const { return _selectItemButton; }
  std::shared_ptr<ui::View> selectView() const { return _selectView.lock(); }
  std::shared_ptr<ui::Button> searchButton() const { return _searchButton; }
  std::shared_ptr<ui::Button> pageButton(long index) const;

  void selectItemButtonClick(ui::Button& button);
  void searchButtonClick(ui::Button& button);

 protected:
  explicit NVCustomerNavBarView(const ui::Rect& frame);

 private:
  void build(const std::vector<std::string>& titles);

  std::weak_ptr<NVCustomerNavBarViewDelegate> _delegate;
  std::shared_ptr<ui::Button> _selectItemButton;
  std::weak_ptr<ui::View> _selectView;
  std::shared_ptr<ui::Button> _searchButton;
  std::vector<std::shared_ptr<ui::Button>> _pageButtons;
  unsigned long _selectIndex = 0;
};
