/*
 * Turns a scroll view's offset changes and pan states into refresh states, and each state change
 * into a title, an arrow or spinner, and a top inset. setState() is the centre: the scroll
 * callbacks choose the state, updateArrow() shows it, and the inset added on entering refreshing
 * is taken off again on return to idle. Subviews are made on first use, and a null _stateLabel
 * marks a header that is still being prepared. Delayed steps hold the header weakly, so it may go
 * away before they run.
 */
#include "platform/ui/RefreshHeader.h"

#include <cmath>
#include <numbers>

#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace ui {

namespace {

// A turn just short of half, so the arrow turns back the way it came.
constexpr double kFlipAngle = 0.000001 - std::numbers::pi;

}  // namespace

// Preparation waits until a shared_ptr owns the finished object, because prepare() is virtual and
// a call from the base constructor would not reach this class's override.
std::shared_ptr<RefreshHeader> RefreshHeader::create(RefreshingBlock block) {
  std::shared_ptr<RefreshHeader> header(new RefreshHeader());
  header->setRefreshingBlock(std::move(block));
  header->ensurePrepared();
  return header;
}

// The frame starts at y = -54 with height 54, so its bottom edge touches the content's top. The
// map is filled directly because setTitle() could create the label in the middle of construction.
// States without an entry, such as willRefresh, show an empty title.
RefreshHeader::RefreshHeader() : RefreshComponent(Rect(0, -kHeight, 0, kHeight)) {
  _titles[RefreshState::idle] = "下拉可以刷新";
  _titles[RefreshState::pulling] = "松开立即刷新";
  _titles[RefreshState::refreshing] = "正在刷新数据中...";
}

// The bare getter calls are there to create and add the subviews. Once the label exists,
// setState() stops treating the header as unprepared.
void RefreshHeader::prepare() {
  stateLabel()->setText(title(state()));
  arrowView();
  activityIndicator();
}

std::shared_ptr<Label> RefreshHeader::stateLabel() {
  if (!_stateLabel) {
    _stateLabel = Label::create(Rect());
    _stateLabel->setTextAlignment(graphics::TextAlignment::center);
    _stateLabel->setFont(font());
    _stateLabel->setTextColor(textColor());
    _stateLabel->setBackgroundColor(graphics::Color::clear());
    addSubview(_stateLabel);
  }
  return _stateLabel;
}

std::shared_ptr<ImageView> RefreshHeader::arrowView() {
  if (!_arrowView) {
    _arrowView = ImageView::create(graphics::Image::named("arrow.png"));
    _arrowView->setAccessibilityIdentifier("refreshArrow");
    addSubview(_arrowView);
  }
  return _arrowView;
}

std::shared_ptr<ActivityIndicator> RefreshHeader::activityIndicator() {
  if (!_spinner) {
    _spinner = ActivityIndicator::create(ActivityIndicator::Style::gray);
    // stopAnimating() therefore also hides the spinner, which is why updateArrow() switches the
    // hidden flag on the arrow alone.
    _spinner->setHidesWhenStopped(true);
    addSubview(_spinner);
  }
  return _spinner;
}

// A title for another state is just stored; setState() puts it on the label when that state comes.
void RefreshHeader::setTitle(std::string title, RefreshState state) {
  _titles[state] = std::move(title);
  if (state == this->state()) stateLabel()->setText(_titles[state]);
}

std::string RefreshHeader::title(RefreshState state) const {
  auto found = _titles.find(state);
  return found == _titles.end() ? std::string() : found->second;
}

void RefreshHeader::setTextColor(const graphics::Color& color) {
  // The base goes first: if stateLabel() has to create the label, it reads the new colour from
  // there.
  RefreshComponent::setTextColor(color);
  stateLabel()->setTextColor(color);
}

void RefreshHeader::setFont(const graphics::Font& font) {
  RefreshComponent::setFont(font);
  stateLabel()->setFont(font);
}

// With an inset of 10 and a height of 54 the header moves to y = -64, leaving the 10 points
// between it and the content.
void RefreshHeader::setIgnoredScrollViewContentInsetTop(double inset) {
  _ignoredInsetTop = inset;
  Rect frame = this->frame();
  setFrame(Rect(frame.x(), -frame.height() - inset, frame.width(), frame.height()));
}

// Attaching puts the height back to kHeight and applies an ignored inset that was set earlier.
void RefreshHeader::didAttachToScrollView(ScrollView& /*scrollView*/) {
  Rect frame = this->frame();
  setFrame(Rect(frame.x(), -kHeight - _ignoredInsetTop, frame.width(), kHeight));
}

void RefreshHeader::placeSubviews() {
  Rect bounds = this->bounds();
  auto label = stateLabel();
  label->setFrame(bounds);
  auto arrow = arrowView();
  // Without a picture the arrow still gets a 15 x 40 box, so the spinner centred on it has a
  // sensible place.
  Size arrowSize = arrow->image() ? arrow->image()->size() : Size{15, 40};
  // The arrow sits left of the text, as far out as the text is wide.
  double textWidth = label->intrinsicContentSize().width;
  // For a width of 375 and a text 100 wide: 187.5 - 50 - 20 = 117.5. The max() keeps a negative
  // intrinsic width from pushing the arrow to the right.
  double centerX = bounds.width() / 2 - std::max(textWidth, 0.0) / 2 - 20;
  // Centre and bounds are set instead of the frame because the arrow may be rotated at this
  // moment.
  arrow->setCenter({centerX, bounds.height() / 2});
  arrow->setBounds(Rect(Point{}, arrowSize));
  auto spinner = activityIndicator();
  spinner->sizeToFit();
  spinner->setCenter(arrow->center());
}

void RefreshHeader::updateArrow(RefreshState oldState, RefreshState newState) {
  auto arrow = arrowView();
  auto spinner = activityIndicator();
  switch (newState) {
    case RefreshState::idle:
      if (oldState == RefreshState::refreshing) {
        // The arrow is hidden after a refresh, so it can be turned back without animation before
        // it reappears.
        arrow->setTransform(AffineTransform::identity());
        std::weak_ptr<RefreshHeader> weak = std::static_pointer_cast<RefreshHeader>(sharedView());
        View::animate(
            kSlowAnimationDuration, [spinner] { spinner->setAlpha(0); },
            [weak](bool) {
              auto self = weak.lock();
              // A new pull may have begun during the fade; its own updateArrow() call has then set
              // the views, and this late step must not undo that.
              if (!self || self->state() != RefreshState::idle) return;
              self->_spinner->setAlpha(1);
              self->_spinner->stopAnimating();
              self->_arrowView->setHidden(false);
            });
      } else {
        spinner->stopAnimating();
        arrow->setHidden(false);
        View::animate(kFastAnimationDuration, [arrow] { arrow->setTransform(AffineTransform::identity()); });
      }
      break;
    case RefreshState::pulling:
      spinner->stopAnimating();
      arrow->setHidden(false);
      View::animate(kFastAnimationDuration, [arrow] { arrow->setTransform(AffineTransform::rotation(kFlipAngle)); });
      break;
    case RefreshState::refreshing:
      // The fade on return to idle may have left the alpha at 0, when its completion step was
      // skipped.
      spinner->setAlpha(1);
      spinner->startAnimating();
      arrow->setHidden(true);
      break;
    default:
      break;
  }
}

// The old state is read before the base stores the new one, since the arrow and the inset both
// depend on the pair. Setting the current state again does nothing once the header is prepared, so
// an inset is not added twice.
void RefreshHeader::setState(RefreshState newState) {
  RefreshState oldState = state();
  if (oldState == newState && _stateLabel) return;
  RefreshComponent::setState(newState);
  if (!_stateLabel) return;  // still preparing
  stateLabel()->setText(title(newState));
  updateArrow(oldState, newState);

  auto scroll = scrollView();
  if (newState == RefreshState::refreshing && scroll) {
    // Keep the header in view while refreshing.
    double top = scrollViewOriginalInset().top + kHeight;
    EdgeInsets inset = scroll->contentInset();
    // With an original top inset of 64, top becomes 118 and the delta 54. It is measured against
    // the inset in force now, so that exactly what was added can be taken off later.
    _insetDelta = top - inset.top;
    inset.top = top;
    scroll->setContentInset(inset);
    scroll->setContentOffset({scroll->contentOffset().x, -top}, kFastAnimationDuration);
    std::weak_ptr<RefreshHeader> weak = std::static_pointer_cast<RefreshHeader>(sharedView());
    // The refreshing block waits until the header has slid into place.
    runLater(kFastAnimationDuration, [weak] {
      if (auto self = weak.lock()) self->executeRefreshingCallback();
    });
  } else if (newState == RefreshState::refreshing) {
    executeRefreshingCallback();
  } else if (newState == RefreshState::idle && oldState == RefreshState::refreshing && scroll) {
    EdgeInsets inset = scroll->contentInset();
    // Subtracting the delta keeps changes others made during the refresh: an inset raised from 118
    // to 128 ends at 74, not at the old 64.
    inset.top -= _insetDelta;
    _insetDelta = 0;
    scroll->setContentInset(inset);
    double minimumY = scroll->minimumContentOffset().y;
    // With the inset back at 64, an offset of -118 lies past the minimum of -64 and is scrolled
    // back. A reader who has moved down into the content stays there, and a finger still dragging
    // keeps control.
    if (scroll->contentOffset().y < minimumY && !scroll->isDragging()) {
      scroll->setContentOffset({scroll->contentOffset().x, minimumY}, kSlowAnimationDuration);
    }
    setPullingPercent(0);
    if (endRefreshingCompletionBlock) {
      auto completion = endRefreshingCompletionBlock;
      runLater(kSlowAnimationDuration, completion);
    }
  }
}

void RefreshHeader::scrollViewContentOffsetDidChange(Point /*oldOffset*/, Point newOffset) {
  auto scroll = scrollView();
  // While refreshing, the inset contains the header's own 54 points; recording it as the original
  // would make the next refresh add them on top.
  if (!scroll || state() == RefreshState::refreshing || state() == RefreshState::willRefresh) return;
  setScrollViewOriginalInset(scroll->contentInset());
  double offsetY = newOffset.y;
  double happenOffsetY = -scrollViewOriginalInset().top;
  // Only a pull down past the top counts.
  if (offsetY > happenOffsetY) return;
  // With a top inset of 64 the content rests at -64 and the threshold is -118. An offset of -91
  // gives a pulling percent of 0.5, and exactly -118 does not yet count as pulling.
  double pullingOffsetY = happenOffsetY - kHeight;
  setPullingPercent((happenOffsetY - offsetY) / kHeight);
  if (scroll->isDragging()) {
    if (state() == RefreshState::idle && offsetY < pullingOffsetY) {
      setState(RefreshState::pulling);
    } else if (state() == RefreshState::pulling && offsetY >= pullingOffsetY) {
      setState(RefreshState::idle);
    }
  } else if (state() == RefreshState::pulling) {
    // The content moved with no finger dragging it while the state was pulling, so the user has
    // let go.
    beginRefreshing();
  }
}

// A cancelled pan counts as letting go, just like an ended one.
void RefreshHeader::scrollViewPanStateDidChange(GestureRecognizer::State panState) {
  // Let go while pulling: refresh even if the offset does not move again.
  if ((panState == GestureRecognizer::State::ended || panState == GestureRecognizer::State::cancelled) &&
      state() == RefreshState::pulling) {
    beginRefreshing();
  }
}

}  // namespace ui
