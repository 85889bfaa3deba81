// A 40-point bar of evenly spaced title buttons with a short yellow
// indicator under the selected one. The screen feeds it the page offset of
// its paged scroll view so the indicator glides along, and settles it when
// scrolling stops; taps select directly. The delegate hears every selection.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

class KPNaviBarDelegate {
 public:
  virtual ~KPNaviBarDelegate() = default;
  virtual void didSelectBtnAtIndex(long /*index*/) {}
};

class KPNaviBar : public ui::View {
 public:
  static constexpr double kHeight = 40;
  static constexpr long kFirstButtonTag = 1000;
  static constexpr double kMoveDuration = 0.2;

  static std::shared_ptr<KPNaviBar> initWithTitles(const std::vector<std::string>& titles);

  // Disables (selects) the button of index, moves the indicator under it and
  // tells the delegate, also when it was selected already.
  virtual void setSelectIndex(long index);
  void btnClick(ui::Button& button);
  // offset: the pages' horizontal content offset over the page width.
  void changeSelectViewPositionWithOfSet(double offset);
  // Selects the title the indicator rests under (within 2 points).
  void changeSelectViewEndPosition();

  std::shared_ptr<ui::View> selectView() const { return _selectView.lock(); }
  long selectIndex() const { return _selectIndex; }
  const std::vector<std::shared_ptr<ui::Button>>& toolBarBtns() const { return _toolBarBtns; }
  std::shared_ptr<KPNaviBarDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<KPNaviBarDelegate> delegate) { _delegate = std::move(delegate); }

 protected:
  explicit KPNaviBar(const ui::Rect& frame) : ui::View(frame) {}
  virtual void createSubViewsWithTitles(const std::vector<std::string>& titles);

 private:
  std::weak_ptr<ui::View> _selectView;
  long _selectIndex = 0;
  std::vector<std::shared_ptr<ui::Button>> _toolBarBtns;
  std::weak_ptr<KPNaviBarDelegate> _delegate;
};
