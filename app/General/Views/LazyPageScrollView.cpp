/*
 * Shows tab titles above paged content and keeps the two in step. The fixed view tree is made at
 * creation, the configuration calls mostly store values, generate() adds a button and a page for
 * each tab, and layoutSubviews() gives them their places. A tap recolours the title and starts an
 * animated scroll; the scroll callback then works out the page, updates the selected index and
 * runs the page-change steps, ending with the delegate. Paging by hand enters at that same
 * callback. Tabs, buttons and pages share one index, so tabs have to be added before generate().
 */
#include "app/General/Views/LazyPageScrollView.h"

#include "platform/foundation/Guard.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SwipeGestureRecognizer.h"

namespace {

constexpr graphics::Color kPlatformBlue = graphics::Color::rgb255(0, 122, 255);

}  // namespace

std::shared_ptr<LazyPageScrollView> LazyPageScrollView::create(const ui::Rect& frame) {
  std::shared_ptr<LazyPageScrollView> view(new LazyPageScrollView(frame));
  // initView() needs sharedView(), so it runs after the shared pointer has taken ownership and not
  // in the constructor.
  view->initView();
  return view;
}

void LazyPageScrollView::initView() {
  std::weak_ptr<LazyPageScrollView> weak = std::static_pointer_cast<LazyPageScrollView>(sharedView());
  // The view owns its recognizers, so a strong pointer to it inside their handlers would form a
  // cycle and keep it alive; the handlers are tied to a weak one instead.
  _rightRec = ui::SwipeGestureRecognizer::create(foundation::guard(weak, [this](ui::GestureRecognizer& recognizer) {
    if (recognizer.state() == ui::GestureRecognizer::kRecognized) onRightRec();
  }));
  _rightRec->setDirection(ui::SwipeDirection::right);
  _rightRec->setDelegate(std::static_pointer_cast<LazyPageScrollView>(sharedView()));
  _leftRec = ui::SwipeGestureRecognizer::create(foundation::guard(weak, [this](ui::GestureRecognizer& recognizer) {
    if (recognizer.state() == ui::GestureRecognizer::kRecognized) onLeftRec();
  }));
  _leftRec->setDirection(ui::SwipeDirection::left);
  _leftRec->setDelegate(std::static_pointer_cast<LazyPageScrollView>(sharedView()));

  _viewTop = ui::View::create();
  _viewMain = ui::View::create();
  addSubview(_viewTop);
  addSubview(_viewMain);

  _viewScrollTop = ui::ScrollView::create();
  _viewScrollTop->setShowsHorizontalScrollIndicator(false);
  _viewScrollTop->setShowsVerticalScrollIndicator(false);
  _viewTop->addSubview(_viewScrollTop);

  _viewScrollMain = ui::ScrollView::create();
  _viewScrollMain->setShowsHorizontalScrollIndicator(false);
  _viewScrollMain->setShowsVerticalScrollIndicator(false);
  _viewScrollMain->setPagingEnabled(true);
  _viewMain->addSubview(_viewScrollMain);

  _viewContent = ui::View::create();
  _viewScrollMain->addSubview(_viewContent);
  _viewScrollMain->setDelegate(std::static_pointer_cast<LazyPageScrollView>(sharedView()));
  _viewScrollMain->setTag(1);

  _viewTopContent = ui::View::create();
  _viewScrollTop->addSubview(_viewTopContent);

  // Made here and not in generate(), because enableTabBottomLine() already writes to it during
  // configuration.
  _lbLine = ui::Label::create();
  _viewTopContent->addSubview(_lbLine);
  _arrData.reserve(30);
}

void LazyPageScrollView::initTab(bool fitSize, double gap, double tabHeight, double verticalDistance,
                                 std::optional<graphics::Color> backgroundColor) {
  // generate() reads the gap and height when it places content-sized titles, and layoutSubviews()
  // does not redo those frames, so later changes would not reach them.
  _bFitSize = fitSize;
  _tabGap = gap;
  _tabHeight = tabHeight;
  _verticalDistance = verticalDistance;
  if (backgroundColor) _viewTop->setBackgroundColor(*backgroundColor);
}

void LazyPageScrollView::enableTabBottomLine(bool enable, double lineHeight, const graphics::Color& lineColor,
                                             double lineBottomGap, double extraWidth) {
  if (!enable) {
    _lbLine->setHidden(true);
    return;
  }
  _lbLine->setHidden(false);
  _lbLine->setBackgroundColor(lineColor);
  ui::Rect frame = _lbLine->frame();
  // Only the height is kept in the frame; placeIndicator() reads it back and works out position
  // and width itself.
  frame.size.height = lineHeight;
  _lbLine->setFrame(frame);
  _lineBottomGap = lineBottomGap;
  _lineExtraWidth = extraWidth;
}

void LazyPageScrollView::enableBreakLine(bool enable, double width, double topMargin, double bottomMargin,
                                         const graphics::Color& color) {
  _bBreakline = enable;
  _breakWidth = width;
  _breakTopMargin = topMargin;
  _breakBottomMargin = bottomMargin;
  _breakColor = color;
}

void LazyPageScrollView::setTitleStyle(std::optional<graphics::Font> font, std::optional<graphics::Color> color,
                                       std::optional<graphics::Color> selColor) {
  // Unset values fall back to a new button's own font, black for normal titles and kPlatformBlue
  // for the selected one.
  _titleFont = std::move(font);
  _titleColor = color;
  _titleSelColor = selColor;
}

void LazyPageScrollView::addTab(const std::string& title, std::shared_ptr<ui::View> view) {
  addTab(LazyPageTabItem{title, std::move(view), foundation::Value()});
}

// The item needs a view that is not null, since generate() tags and adds it without a check.
void LazyPageScrollView::addTab(LazyPageTabItem item) { _arrData.push_back(std::move(item)); }

graphics::Color LazyPageScrollView::titleColor() const { return _titleColor.value_or(graphics::Color::black()); }

graphics::Color LazyPageScrollView::titleSelColor() const { return _titleSelColor.value_or(kPlatformBlue); }

double LazyPageScrollView::leftCornerWidth() const { return _leftTopView ? _leftWidth : 0; }

double LazyPageScrollView::rightCornerWidth() const { return _rightTopView ? _rightWidth : 0; }

void LazyPageScrollView::attach(const std::shared_ptr<ui::SwipeGestureRecognizer>& recognizer) {
  // onPageChange() can ask for the same recognizer repeatedly, so one that is already attached is
  // left alone.
  for (const auto& existing : _viewScrollMain->gestureRecognizers()) {
    if (existing == recognizer) return;
  }
  _viewScrollMain->addGestureRecognizer(recognizer);
}

void LazyPageScrollView::generate() {
  // A second run would append duplicate buttons and separators and break their match with
  // _arrData.
  if (_generated) return;
  _generated = true;
  // Asked once here, so the delegate must be set before generate() for its answer to turn bouncing
  // off.
  if (auto delegate = _delegate.lock(); delegate && delegate->respondsToEdgeSwipe()) {
    _viewScrollMain->setBounces(false);
  }
  attach(_rightRec);
  if (_arrData.empty()) attach(_leftRec);

  if (_leftTopView) {
    // The corner view's own width is recorded now and reused by each layout, so it must be sized
    // before this call.
    _leftWidth = _leftTopView->bounds().width();
    _viewTop->addSubview(_leftTopView);
  }
  if (_rightTopView) {
    _rightWidth = _rightTopView->bounds().width();
    _viewTop->addSubview(_rightTopView);
  }

  for (std::size_t i = 0; i < _arrData.size(); ++i) {
    auto& page = _arrData[i].view;
    page->setTag(kFirstTag + static_cast<long>(i));
    _viewContent->addSubview(page);
  }

  std::weak_ptr<LazyPageScrollView> weak = std::static_pointer_cast<LazyPageScrollView>(sharedView());
  // Without a configured font the text is measured with the font a fresh button uses, so that the
  // measured width fits what is drawn.
  const graphics::Font font = _titleFont.value_or(ui::Button::create()->titleLabel()->font());
  double x = 0.5 * _tabGap;
  for (std::size_t i = 0; i < _arrData.size(); ++i) {
    auto button = ui::Button::create(ui::ButtonType::custom);
    button->setTitle(_arrData[i].title);
    button->setTag(kFirstTag + static_cast<long>(i));
    button->setTitleColor(titleColor());
    if (_titleFont) button->titleLabel()->setFont(*_titleFont);
    button->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak, [this](ui::Control& sender) {
                        onAction(static_cast<ui::Button&>(sender));
                      }));
    if (!_bFitSize) {
      const double textWidth = graphics::TextMeasure::boundingSize(_arrData[i].title, font,
                                                                   {graphics::TextMeasure::kUnbounded,
                                                                    graphics::TextMeasure::kUnbounded})
                                   .width;
      // With a gap of 20 and texts 40 and 60 wide, the first button starts at 10 and is 50 wide,
      // and the second starts at 80 and is 70 wide.
      button->setFrame({x, 0, textWidth + 10, _tabHeight});
      x += textWidth + 10 + _tabGap;
    }
    _viewTopContent->addSubview(button);
    _buttons.push_back(button);
    if (i == 0) _selButton = button;
    // Both conditions give one separator fewer than there are tabs: for three tabs, i = 1, 2 or i
    // = 0, 1. layoutSubviews() relies on that count when it looks up _buttons[i + 1].
    const bool separatorAfter = _bFitSize ? i > 0 : i + 1 < _arrData.size();
    if (_bBreakline && separatorAfter) {
      auto separator = ui::Label::create();
      separator->setBackgroundColor(_breakColor);
      _viewTopContent->addSubview(separator);
      _separators.push_back(separator);
    }
  }
  // x has run a full gap past the last button; taking off half leaves equal margins at both ends.
  // In the example above, 170 - 10 = 160.
  _fittedTitlesWidth = _arrData.empty() ? 0 : x - 0.5 * _tabGap;
  // The line was added before the buttons and would otherwise lie beneath them.
  _viewTopContent->bringSubviewToFront(_lbLine);
  if (_selButton) _selButton->setTitleColor(titleSelColor());
  setNeedsLayout();
}

void LazyPageScrollView::layoutSubviews() {
  const double width = bounds().width();
  const double height = bounds().height();
  _viewTop->setFrame({0, 0, width, _tabHeight});
  const double mainTop = _tabHeight + _verticalDistance;
  // The clamp keeps the height from going negative when the view is shorter than the title row and
  // its distance.
  _viewMain->setFrame({0, mainTop, width, std::max(0.0, height - mainTop)});

  const double left = leftCornerWidth();
  const double right = rightCornerWidth();
  if (_leftTopView) _leftTopView->setFrame({0, 0, left, _tabHeight});
  if (_rightTopView) _rightTopView->setFrame({width - right, 0, right, _tabHeight});
  _viewScrollTop->setFrame({left, 0, width - left - right, _tabHeight});

  const std::size_t count = _arrData.size();
  const double pageWidth = _viewMain->bounds().width();
  const double pageHeight = _viewMain->bounds().height();
  _viewScrollMain->setFrame({0, 0, pageWidth, pageHeight});
  // Pages lie side by side: three pages 320 wide make 960 of content, with the third starting at
  // 640.
  _viewContent->setFrame({0, 0, pageWidth * static_cast<double>(count), pageHeight});
  _viewScrollMain->setContentSize(_viewContent->frame().size);
  for (std::size_t i = 0; i < count; ++i) {
    _arrData[i].view->setFrame({pageWidth * static_cast<double>(i), 0, pageWidth, pageHeight});
  }

  const double titlesWidth = _bFitSize ? width - left - right : _fittedTitlesWidth;
  _viewTopContent->setFrame({0, 0, titlesWidth, _tabHeight});
  _viewScrollTop->setContentSize({titlesWidth, _tabHeight});
  if (_bFitSize && count > 0) {
    // Equal widths share the room between the corners: 320 less two corners of 40 leaves 240, or
    // 80 for each of three titles. The loop counts on generate() having made one button per tab.
    const double buttonWidth = titlesWidth / static_cast<double>(count);
    for (std::size_t i = 0; i < count; ++i) {
      _buttons[i]->setFrame({buttonWidth * static_cast<double>(i), 0, buttonWidth, _tabHeight});
    }
  }
  for (std::size_t i = 0; i < _separators.size(); ++i) {
    // Equal widths: on the boundary before button i + 1; content-sized: in
    // the middle of the gap after button i.
    const double boundary = _bFitSize ? _buttons[i + 1]->frame().x() : _buttons[i]->frame().maxX() + 0.5 * _tabGap;
    _separators[i]->setFrame({boundary - 0.5 * _breakWidth, _breakTopMargin, _breakWidth,
                              _tabHeight - _breakTopMargin - _breakBottomMargin});
  }
  // Comes last because it reads the selected button's new centre.
  placeIndicator();
}

void LazyPageScrollView::placeIndicator() {
  if (_lbLine->isHidden() || !_selButton) return;
  const double lineHeight = _lbLine->bounds().height();
  // The line is exactly _lineExtraWidth wide, whatever the title's width. With a centre of 35 and
  // a width of 30 it starts at 20; a tab height of 40, a bottom gap of 2 and a line height of 3
  // put it at y = 35.
  _lbLine->setFrame({_selButton->center().x - _lineExtraWidth / 2, _tabHeight - _lineBottomGap - lineHeight,
                     _lineExtraWidth, lineHeight});
}

std::shared_ptr<ui::Button> LazyPageScrollView::titleButton(long index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _buttons.size()) return nullptr;
  return _buttons[static_cast<std::size_t>(index)];
}

void LazyPageScrollView::setSelectedIndex(long index) {
  // The check is against the buttons, so a call before generate() also does nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= _buttons.size()) return;
  // The selection follows the pages as they move, as after a tap, so the
  // indicator and the delegate are told when the page arrives.
  onAction(*_buttons[static_cast<std::size_t>(index)]);
}

void LazyPageScrollView::enableScroll(bool enable) { _viewScrollMain->setScrollEnabled(enable); }

void LazyPageScrollView::onAction(ui::Button& button) {
  // Choosing the selected title again starts no scroll and tells the delegate nothing.
  if (&button == _selButton.get()) return;
  btnChange(button);
  // Turns the tag back into an index: tag 102 on pages 320 wide scrolls to 640. _selIndex is left
  // for scrollViewDidScroll() to change, and a jump over several pages can report those in between
  // on the way.
  const double x = _viewScrollMain->bounds().width() * static_cast<double>(button.tag() - kFirstTag);
  _viewScrollMain->setContentOffset({x, 0}, true);
}

void LazyPageScrollView::btnChange(ui::Button& button) {
  // The old title is reset before the new one is coloured, so passing the button that is already
  // selected still leaves it highlighted. That happens after a tap, when the scroll callback
  // arrives with the same button.
  if (_selButton) _selButton->setTitleColor(titleColor());
  _selButton = std::static_pointer_cast<ui::Button>(button.sharedView());
  _selButton->setTitleColor(titleSelColor());
}

void LazyPageScrollView::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (&scrollView != _viewScrollMain.get()) return;
  const double width = scrollView.frame().width();
  if (width <= 0) return;
  // Adding half a page makes the selection switch at the midpoint: at a width of 320, an offset of
  // 150 is still page 0 and 170 is page 1.
  const long page = static_cast<long>((scrollView.contentOffset().x + 0.5 * width) / width);
  // Scrolling within the same page stops here, so the page-change steps run once per switch; an
  // overshoot beyond the last page is dropped too.
  if (page == _selIndex || page < 0 || static_cast<std::size_t>(page) >= _buttons.size()) return;
  const long previous = _selIndex;
  // Updated before the delegate is called, so selectedIndex() already gives the new page there.
  _selIndex = page;
  btnChange(*_buttons[static_cast<std::size_t>(page)]);
  onPageChange(page, previous);
}

void LazyPageScrollView::onPageChange(long index, long preIndex) {
  const long last = static_cast<long>(_arrData.size()) - 1;
  if (index == 0) {
    attach(_rightRec);
  } else if (index == last) {
    attach(_leftRec);
  } else {
    _viewScrollMain->removeGestureRecognizer(_rightRec);
    _viewScrollMain->removeGestureRecognizer(_leftRec);
  }

  _selButton = _buttons[static_cast<std::size_t>(index)];
  std::weak_ptr<LazyPageScrollView> weak = std::static_pointer_cast<LazyPageScrollView>(sharedView());
  // The weak pointer keeps the animation block from extending the view's life.
  ui::View::animate(kIndicatorDuration, [weak] {
    if (auto view = weak.lock()) view->placeIndicator();
  });

  // Only a page with neighbours on both sides passes, which keeps index - 1 and index + 1 within
  // _arrData.
  if (index >= 1 && index < last) {
    HandleView(_arrData[static_cast<std::size_t>(index + 1)].view);
    HandleView(_arrData[static_cast<std::size_t>(index - 1)].view);
  }

  if (!_bFitSize) {
    double x = 0;
    // The sum leaves out the leading half gap, so the rectangle shows the title with half a gap on
    // either side. With a gap of 20 and widths 50 and 70, index 1 gives 70 to 160 around a button
    // at 80 to 150.
    for (long i = 0; i < index; ++i) x += _buttons[static_cast<std::size_t>(i)]->frame().width() + _tabGap;
    const ui::Rect selected = _selButton->frame();
    _viewScrollTop->scrollRectToVisible({x, 0, selected.width() + _tabGap, selected.height()}, true);
  }

  // Called last, when the selection, the neighbouring pages and the title scroll have been dealt
  // with.
  if (auto delegate = _delegate.lock()) delegate->LazyPageScrollViewPageChange(*this, index, preIndex);
}

void LazyPageScrollView::HandleView(const std::shared_ptr<ui::View>& view) {
  if (!_bPageOptimize) return;
  // Pages that do not implement LazyTableView fail the cast and keep their content.
  if (auto lazy = std::dynamic_pointer_cast<LazyTableView>(view)) lazy->empty();
}

void LazyPageScrollView::onLeftRec() {
  auto delegate = _delegate.lock();
  // The delegate is asked again at each swipe; true means a swipe to the left, and onRightRec()
  // passes false.
  if (delegate && delegate->respondsToEdgeSwipe()) delegate->LazyPageScrollViewEdgeSwipe(*this, true);
}

void LazyPageScrollView::onRightRec() {
  auto delegate = _delegate.lock();
  if (delegate && delegate->respondsToEdgeSwipe()) delegate->LazyPageScrollViewEdgeSwipe(*this, false);
}
