// A row of tab titles over a horizontally paged area, one page per tab.
// Tapping a title pages to its page; paging by hand moves the selection. An
// indicator line follows the selected title, separators may stand between
// titles, corner views may sit left and right of the titles, and a delegate
// hears every page change and swipes that try to leave the first or the
// last page. Pages come with their titles before generate(); with the
// optimisation on, the neighbours of a newly reached middle page that are
// LazyTableView pages are told to empty themselves.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace ui {
class ScrollView;
class SwipeGestureRecognizer;
}  // namespace ui

class LazyPageScrollView;

class LazyPageTabItem {
 public:
  std::string title;
  std::shared_ptr<ui::View> view;
  foundation::Value info;
};

// A page that can let go of its content while it is out of sight.
class LazyTableView {
 public:
  virtual ~LazyTableView() = default;
  virtual void empty() = 0;
};

class LazyPageScrollViewDelegate {
 public:
  virtual ~LazyPageScrollViewDelegate() = default;
  virtual void LazyPageScrollViewPageChange(LazyPageScrollView& /*view*/, long /*index*/, long /*preIndex*/) {}
  // Answer true to hear edge swipes (the pages then do not bounce).
  virtual bool respondsToEdgeSwipe() const { return false; }
  virtual void LazyPageScrollViewEdgeSwipe(LazyPageScrollView& /*view*/, bool /*left*/) {}
};

class LazyPageScrollView : public ui::View,
                           public ui::ScrollViewDelegate,
                           public ui::GestureRecognizerDelegate {
 public:
  static constexpr long kFirstTag = 100;
  static constexpr double kIndicatorDuration = 0.2;

  static std::shared_ptr<LazyPageScrollView> create(const ui::Rect& frame = {});

  // --- Configuration, before generate() ---
  void initTab(bool fitSize, double gap, double tabHeight, double verticalDistance,
               std::optional<graphics::Color> backgroundColor);
  void enableTabBottomLine(bool enable, double lineHeight, const graphics::Color& lineColor, double lineBottomGap,
                           double extraWidth);
  void enableBreakLine(bool enable, double width, double topMargin, double bottomMargin,
                       const graphics::Color& color);
  void setTitleStyle(std::optional<graphics::Font> font, std::optional<graphics::Color> color,
                     std::optional<graphics::Color> selColor);
  void enableOptimize(bool optimize) { _bPageOptimize = optimize; }
  void setLeftTopView(std::shared_ptr<ui::View> view) { _leftTopView = std::move(view); }
  void setRightTopView(std::shared_ptr<ui::View> view) { _rightTopView = std::move(view); }
  void setDelegate(std::weak_ptr<LazyPageScrollViewDelegate> delegate) { _delegate = std::move(delegate); }
  void addTab(const std::string& title, std::shared_ptr<ui::View> view);
  void addTab(LazyPageTabItem item);
  // Builds bar, buttons, pages and indicator; once.
  void generate();

  // --- After generate() ---
  long selectedIndex() const { return _selIndex; }
  // Selects as a tap on that title would; an index out of range does nothing.
  void setSelectedIndex(long index);
  void enableScroll(bool enable);
  const LazyPageTabItem& getTabView(long index) const { return _arrData[static_cast<std::size_t>(index)]; }
  const std::shared_ptr<ui::View>& getTopContentView() const { return _viewTop; }
  const std::shared_ptr<ui::ScrollView>& viewScrollTop() const { return _viewScrollTop; }
  const std::shared_ptr<ui::ScrollView>& viewScrollMain() const { return _viewScrollMain; }
  const std::shared_ptr<ui::View>& leftTopView() const { return _leftTopView; }
  const std::shared_ptr<ui::View>& rightTopView() const { return _rightTopView; }
  std::shared_ptr<LazyPageScrollViewDelegate> delegate() const { return _delegate.lock(); }
  // The title button of a tab and the indicator line.
  std::shared_ptr<ui::Button> titleButton(long index) const;
  const std::shared_ptr<ui::Label>& indicatorLine() const { return _lbLine; }
  const std::vector<std::shared_ptr<ui::Label>>& separators() const { return _separators; }

  void layoutSubviews() override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer&, ui::GestureRecognizer&) override {
    return true;
  }
  bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch&) override { return true; }

 protected:
  explicit LazyPageScrollView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void initView();
  void onAction(ui::Button& button);
  void btnChange(ui::Button& button);
  void onPageChange(long index, long preIndex);
  void HandleView(const std::shared_ptr<ui::View>& view);
  void onLeftRec();
  void onRightRec();
  void attach(const std::shared_ptr<ui::SwipeGestureRecognizer>& recognizer);
  void placeIndicator();
  double leftCornerWidth() const;
  double rightCornerWidth() const;
  graphics::Color titleColor() const;
  graphics::Color titleSelColor() const;

  std::shared_ptr<ui::View> _viewTop;
  std::shared_ptr<ui::View> _viewMain;
  std::optional<graphics::Font> _titleFont;
  std::optional<graphics::Color> _titleColor;
  std::optional<graphics::Color> _titleSelColor;
  std::shared_ptr<ui::View> _viewContent;
  std::shared_ptr<ui::View> _viewTopContent;
  long _selIndex = 0;
  std::shared_ptr<ui::Label> _lbLine;
  bool _bFitSize = false;
  double _tabGap = 0;
  double _tabHeight = 0;
  std::shared_ptr<ui::Button> _selButton;
  std::vector<LazyPageTabItem> _arrData;
  double _lineBottomGap = 0;
  double _lineExtraWidth = 0;
  double _verticalDistance = 0;
  bool _bBreakline = false;
  double _breakTopMargin = 0;
  double _breakBottomMargin = 0;
  double _breakWidth = 0;
  graphics::Color _breakColor = graphics::Color::clear();
  bool _bPageOptimize = false;
  std::shared_ptr<ui::SwipeGestureRecognizer> _rightRec;
  std::shared_ptr<ui::SwipeGestureRecognizer> _leftRec;
  std::weak_ptr<LazyPageScrollViewDelegate> _delegate;
  std::shared_ptr<ui::View> _leftTopView;
  std::shared_ptr<ui::View> _rightTopView;
  std::shared_ptr<ui::ScrollView> _viewScrollTop;
  std::shared_ptr<ui::ScrollView> _viewScrollMain;

  bool _generated = false;
  std::vector<std::shared_ptr<ui::Button>> _buttons;
  std::vector<std::shared_ptr<ui::Label>> _separators;
  // Corner widths as they were when generate() ran.
  double _leftWidth = 0;
  double _rightWidth = 0;
  // The content-sized mode's title row width.
  double _fittedTitlesWidth = 0;
};
