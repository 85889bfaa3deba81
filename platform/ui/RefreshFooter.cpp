/*
 * Keeps a label and a spinner just under a scroll view's content and starts the loading of more. A
 * scroll far enough, the end of a pull or a tap calls beginRefreshing(), each only from idle.
 * setState() then updates the label and spinner and queues the refreshing block or, on the way
 * out, the completion block. Room for the footer comes from the bottom inset, where _insetAdded
 * records its share so that exactly that much can be taken back.
 */
#include "platform/ui/RefreshFooter.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace ui {

std::shared_ptr<RefreshFooter> RefreshFooter::create(RefreshingBlock block) {
  std::shared_ptr<RefreshFooter> footer(new RefreshFooter());
  footer->setRefreshingBlock(std::move(block));
  // Can't happen in the constructor, where no shared_ptr owns the footer yet.
  footer->ensurePrepared();
  return footer;
}

RefreshFooter::RefreshFooter() : RefreshComponent(Rect(0, 0, 0, kHeight)) {
  _titles[RefreshState::idle] = "点击加载更多";
  _titles[RefreshState::refreshing] = "正在加载更多的数据...";
  _titles[RefreshState::noMoreData] = "已经全部加载完毕";
}

void RefreshFooter::prepare() {
  stateLabel()->setText(title(state()));
  activityIndicator();
}

std::shared_ptr<Label> RefreshFooter::stateLabel() {
  if (!_stateLabel) {
    _stateLabel = Label::create(Rect());
    _stateLabel->setTextAlignment(graphics::TextAlignment::center);
    _stateLabel->setFont(font());
    _stateLabel->setTextColor(textColor());
    _stateLabel->setUserInteractionEnabled(true);
    // Weak, because the footer owns the label and a strong capture in its recognizer would keep
    // the footer alive.
    std::weak_ptr<RefreshFooter> weak = std::static_pointer_cast<RefreshFooter>(sharedView());
    _stateLabel->addGestureRecognizer(TapGestureRecognizer::create([weak](GestureRecognizer&) {
      if (auto self = weak.lock()) self->labelTapped();
    }));
    addSubview(_stateLabel);
  }
  return _stateLabel;
}

std::shared_ptr<ActivityIndicator> RefreshFooter::activityIndicator() {
  if (!_spinner) {
    _spinner = ActivityIndicator::create(ActivityIndicator::Style::gray);
    _spinner->setHidesWhenStopped(true);
    addSubview(_spinner);
  }
  return _spinner;
}

void RefreshFooter::setTitle(std::string title, RefreshState state) {
  _titles[state] = std::move(title);
  // Setting the same state again only refreshes the text; setState() queues a block only when
  // refreshing is entered or left.
  if (state == this->state()) setState(state);
}

std::string RefreshFooter::title(RefreshState state) const {
  auto found = _titles.find(state);
  return found == _titles.end() ? std::string() : found->second;
}

void RefreshFooter::setRefreshingTitleHidden(bool hidden) {
  _refreshingTitleHidden = hidden;
  setState(state());
}

void RefreshFooter::setTextColor(const graphics::Color& color) {
  RefreshComponent::setTextColor(color);
  stateLabel()->setTextColor(color);
}

void RefreshFooter::setFont(const graphics::Font& font) {
  RefreshComponent::setFont(font);
  stateLabel()->setFont(font);
}

void RefreshFooter::setState(RefreshState newState) {
  // Read before the base call overwrites it; the tests below need both states.
  RefreshState oldState = state();
  RefreshComponent::setState(newState);
  if (!_stateLabel) return;
  bool hideTitle = newState == RefreshState::refreshing && _refreshingTitleHidden;
  _stateLabel->setText(hideTitle ? std::string() : title(newState));
  auto spinner = activityIndicator();
  if (newState == RefreshState::refreshing) {
    spinner->startAnimating();
  } else {
    spinner->stopAnimating();
  }
  if (newState == RefreshState::refreshing && oldState != RefreshState::refreshing) {
    executeRefreshingCallback();
  } else if (oldState == RefreshState::refreshing && newState != RefreshState::refreshing &&
             endRefreshingCompletionBlock) {
    // The copy still runs if the footer is gone or the member is replaced by then.
    auto completion = endRefreshingCompletionBlock;
    foundation::RunLoop::main().post([completion] { completion(); });
  }
}

void RefreshFooter::endRefreshingWithNoMoreData() {
  std::weak_ptr<RefreshFooter> weak = std::static_pointer_cast<RefreshFooter>(sharedView());
  foundation::RunLoop::main().post([weak] {
    if (auto self = weak.lock()) self->setState(RefreshState::noMoreData);
  });
}

void RefreshFooter::resetNoMoreData() {
  if (state() == RefreshState::noMoreData) setState(RefreshState::idle);
}

void RefreshFooter::labelTapped() {
  if (state() == RefreshState::idle) beginRefreshing();
}

void RefreshFooter::setFooterHidden(bool hidden) {
  setHidden(hidden);
  // Reads isHidden(), so it has to follow setHidden().
  syncInset();
  placeBelowContent();
}

// Adds only the difference to what the footer already holds, so changes others make to the bottom
// inset survive. With a bottom inset of 10, showing the footer gives 10 + 44 = 54 and hiding it
// gives 54 - 44 = 10. Repeated calls change nothing.
void RefreshFooter::syncInset() {
  auto scroll = scrollView();
  if (!scroll) return;
  double wanted = isHidden() ? 0 : kHeight;
  if (wanted == _insetAdded) return;
  EdgeInsets inset = scroll->contentInset();
  inset.bottom += wanted - _insetAdded;
  // Recorded before the inset is set: if that moves the offset, the offset hook calls in here
  // again and must find nothing left to add.
  _insetAdded = wanted;
  scroll->setContentInset(inset);
}

void RefreshFooter::placeBelowContent() {
  auto scroll = scrollView();
  if (!scroll) return;
  Rect frame = this->frame();
  setFrame(Rect(frame.x(), scroll->contentSize().height, scroll->bounds().width(), kHeight));
}

void RefreshFooter::didAttachToScrollView(ScrollView& /*scrollView*/) {
  // The count belongs to one scroll view, so a new one starts from zero.
  _insetAdded = 0;
  syncInset();
  placeBelowContent();
}

void RefreshFooter::willDetachFromScrollView(ScrollView& scroll) {
  if (_insetAdded == 0) return;
  EdgeInsets inset = scroll.contentInset();
  inset.bottom -= _insetAdded;
  _insetAdded = 0;
  scroll.setContentInset(inset);
}

void RefreshFooter::placeSubviews() {
  syncInset();
  Rect bounds = this->bounds();
  stateLabel()->setFrame(bounds);
  auto spinner = activityIndicator();
  spinner->sizeToFit();
  double textWidth = _stateLabel->text().empty() ? 0 : _stateLabel->intrinsicContentSize().width;
  // The spinner's centre sits 20 left of the centred text: in 320 points with text 100 wide, 160 -
  // 50 - 20 = 90. Without text it takes the middle, 160.
  double x = textWidth > 0 ? bounds.width() / 2 - textWidth / 2 - 20 : bounds.width() / 2;
  spinner->setCenter({x, bounds.height() / 2});
}

void RefreshFooter::scrollViewContentSizeDidChange(Size /*oldSize*/, Size /*newSize*/) { placeBelowContent(); }

void RefreshFooter::scrollViewContentOffsetDidChange(Point oldOffset, Point newOffset) {
  syncInset();
  // A y of 0 means the footer has not been placed yet or the content has no height, so there is
  // nothing to load more of.
  if (state() != RefreshState::idle || !_automaticallyRefresh || frame().y() == 0) return;
  auto scroll = scrollView();
  if (!scroll) return;
  const EdgeInsets& inset = scroll->contentInset();
  double contentHeight = scroll->contentSize().height;
  double viewHeight = scroll->bounds().height();
  // Only content taller than the view loads by scrolling; shorter content
  // loads on a pull (see the pan's end).
  if (inset.top + contentHeight <= viewHeight) return;
  // The inset already holds the footer's 44, so kHeight is subtracted to leave only what others
  // added. For content of 1000, a view of 600 and an inset of 44, percent 1 triggers at 400 + 44 +
  // 44 - 44 = 444, where the whole footer shows; percent 0.5 triggers at 422.
  double trigger = contentHeight - viewHeight + kHeight * _triggerPercent + inset.bottom - kHeight;
  // Moving up towards the end, not bouncing back from it.
  if (newOffset.y >= trigger && newOffset.y > oldOffset.y) beginRefreshing();
}

void RefreshFooter::scrollViewPanStateDidChange(GestureRecognizer::State panState) {
  // A refresh already started by scrolling has left idle, so the end of the same pan doesn't start
  // a second one.
  if (state() != RefreshState::idle || panState != GestureRecognizer::State::ended) return;
  auto scroll = scrollView();
  if (!scroll) return;
  const EdgeInsets& inset = scroll->contentInset();
  double offsetY = scroll->contentOffset().y;
  double contentHeight = scroll->contentSize().height;
  double viewHeight = scroll->bounds().height();
  if (inset.top + contentHeight <= viewHeight) {
    // Short content rests at -inset.top, so with a top inset of 64 an offset above -64 is an
    // upward pull.
    if (offsetY > -inset.top) beginRefreshing();
  } else if (offsetY >= contentHeight + inset.bottom - viewHeight) {
    beginRefreshing();
  }
}

}  // namespace ui
