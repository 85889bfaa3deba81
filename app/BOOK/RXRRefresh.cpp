/*
 * Runs the pull, release and refresh cycle shared by the edge components. Scroll changes go to the
 * edge's adjustStateWithContentOffset, for which followPull supplies the common transitions. Each
 * change passes through setState, which turns the arrow, records the state, updates the text and
 * then starts or ends the edge's refreshing layout. The block runs after a short delay, and
 * endRefreshing brings the component back to idle. Delayed work holds the component weakly, so it
 * may go away in between.
 */
#include "app/BOOK/RXRRefresh.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

RXRRefresh::RXRRefresh(const foundation::Rect& frame) : ui::RefreshComponent(frame) {}

void RXRRefresh::prepare() {
  // Creates the three subviews up front, in stacking order. The arrow asks the virtual
  // idleAngle(), so this must not move into the constructor, where the edge's override is not yet
  // reachable.
  stateLabel();
  arrowImage();
  activityView();
  setState(ui::RefreshState::idle);
}

std::shared_ptr<ui::Label> RXRRefresh::stateLabel() {
  if (!_stateLabel) {
    _stateLabel = ui::Label::create();
    _stateLabel->setBackgroundColor(graphics::Color::clear());
    _stateLabel->setTextAlignment(graphics::TextAlignment::center);
    // The label takes the font, colour and hidden flag in force at its creation; later changes
    // reach it through the setters.
    _stateLabel->setFont(font());
    _stateLabel->setTextColor(textColor());
    _stateLabel->setHidden(_stateHidden);
    addSubview(_stateLabel);
  }
  return _stateLabel;
}

std::shared_ptr<ui::ImageView> RXRRefresh::arrowImage() {
  if (!_arrowImage) {
    _arrowImage = ui::ImageView::create(graphics::Image::named("arrow.png"));
    _arrowImage->setAccessibilityIdentifier("refreshArrow");
    _arrowImage->setTransform(foundation::AffineTransform::rotation(idleAngle()));
    addSubview(_arrowImage);
  }
  return _arrowImage;
}

std::shared_ptr<ui::ActivityIndicator> RXRRefresh::activityView() {
  if (!_activityView) {
    _activityView = ui::ActivityIndicator::create(ui::ActivityIndicator::Style::gray);
    _activityView->setHidesWhenStopped(true);
    addSubview(_activityView);
  }
  return _activityView;
}

void RXRRefresh::setStateHidden(bool hidden) {
  _stateHidden = hidden;
  stateLabel()->setHidden(hidden);
  setNeedsLayout();
}

void RXRRefresh::setTitle(const std::string& title, ui::RefreshState state) {
  _stateTitles[state] = title;
  // Shows the current state's title again, whichever state was changed, so setting the title of
  // another state leaves the visible text alone.
  showStateText(this->title(this->state()));
}

std::string RXRRefresh::title(ui::RefreshState state) const {
  auto found = _stateTitles.find(state);
  return found == _stateTitles.end() ? std::string() : found->second;
}

void RXRRefresh::showStateText(const std::string& text) {
  auto label = stateLabel();
  label->setText(text);
  // Texts written one character a line stand as a column.
  if (stacksTextVertically()) label->setNumberOfLines(static_cast<int>(foundation::text::utf16Length(text)));
  setNeedsLayout();
}

void RXRRefresh::setTextColor(const graphics::Color& color) {
  // The base keeps the value that textColor() returns, so it is set before stateLabel() may have
  // to create the label.
  ui::RefreshComponent::setTextColor(color);
  stateLabel()->setTextColor(color);
}

void RXRRefresh::setFont(const graphics::Font& font) {
  ui::RefreshComponent::setFont(font);
  stateLabel()->setFont(font);
}

foundation::Point RXRRefresh::arrowCenter() const {
  const foundation::Rect bounds = this->bounds();
  // For a component 320 by 54 this gives (60, 27).
  return {bounds.width() * 0.5 - 100, bounds.height() * 0.5};
}

void RXRRefresh::placeSubviews() {
  stateLabel()->setFrame(bounds());
  auto arrow = arrowImage();
  // Without a picture the arrow still gets a size, which the spinner shares.
  const foundation::Size arrowSize = arrow->image() ? arrow->image()->size() : foundation::Size{15, 40};
  // Bounds and centre are used instead of a frame because the arrow may be rotated, and a frame is
  // not reliable under a transform.
  arrow->setBounds({0, 0, arrowSize.width, arrowSize.height});
  arrow->setCenter(arrowCenter());
  auto spinner = activityView();
  spinner->setBounds(arrow->bounds());
  spinner->setCenter(arrow->center());
}

void RXRRefresh::scrollViewContentOffsetDidChange(foundation::Point /*oldOffset*/, foundation::Point /*newOffset*/) {
  // Refreshing itself may change the insets and offset; reacting to those moves would disturb the
  // running state.
  if (state() == ui::RefreshState::refreshing) return;
  adjustStateWithContentOffset();
}

void RXRRefresh::followPull(double pulledDistance, bool passedAtDepth) {
  auto scroll = scrollView();
  if (!scroll) return;
  // At exactly 54 points the pull counts as past only with passedAtDepth; at 55 it does either
  // way.
  const bool past = passedAtDepth ? pulledDistance >= kDepth : pulledDistance > kDepth;
  if (scroll->isDragging()) {
    // The share is not capped here: 27 points give 0.5 and 81 give 1.5.
    setPullingPercent(pulledDistance / kDepth);
    if (state() == ui::RefreshState::idle && past) {
      // While the finger is down the state can go back and forth, so pulling back under the
      // threshold cancels the switch.
      setState(ui::RefreshState::pulling);
    } else if (state() == ui::RefreshState::pulling && !past) {
      setState(ui::RefreshState::idle);
    }
  } else if (state() == ui::RefreshState::pulling) {
    setPullingPercent(1);
    setState(ui::RefreshState::refreshing);
  }
}

void RXRRefresh::turnArrow(ui::RefreshState oldState, ui::RefreshState newState) {
  auto arrow = arrowImage();
  auto spinner = activityView();
  switch (newState) {
    case ui::RefreshState::refreshing:
      spinner->setAlpha(1);
      spinner->startAnimating();
      // The arrow and the spinner share one spot, so one is hidden while the other shows.
      arrow->setAlpha(0);
      break;
    case ui::RefreshState::pulling: {
      const double angle = pullingAngle();
      ui::View::animate(kFastAnimationDuration,
                        [arrow, angle] { arrow->setTransform(foundation::AffineTransform::rotation(angle)); });
      break;
    }
    case ui::RefreshState::idle:
      if (oldState == ui::RefreshState::refreshing) {
        // The arrow is still transparent after refreshing, so it is turned back at once, without
        // animation, and revealed when the spinner has faded.
        arrow->setTransform(foundation::AffineTransform::rotation(idleAngle()));
        // The spinner's layer keeps the completion until the animation ends:
        // it holds the views weakly, so a header gone meanwhile is freed.
        ui::View::animate(
            kSlowAnimationDuration, [spinner] { spinner->setAlpha(0); },
            [weakArrow = std::weak_ptr(arrow), weakSpinner = std::weak_ptr(spinner)](bool) {
              auto arrow = weakArrow.lock();
              auto spinner = weakSpinner.lock();
              if (!arrow || !spinner) return;
              arrow->setAlpha(1);
              // Opacity is restored for the next refresh; stopping is what hides the spinner now,
              // through hidesWhenStopped.
              spinner->setAlpha(1);
              spinner->stopAnimating();
            });
      } else {
        const double angle = idleAngle();
        ui::View::animate(kFastAnimationDuration,
                          [arrow, angle] { arrow->setTransform(foundation::AffineTransform::rotation(angle)); });
      }
      break;
    default:
      break;
  }
}

void RXRRefresh::setState(ui::RefreshState newState) {
  const ui::RefreshState oldState = state();
  // Repeating a state does nothing once the label exists, so a refresh under way does not start
  // its block a second time.
  if (newState == oldState && _stateLabel) return;
  turnArrow(oldState, newState);
  ui::RefreshComponent::setState(newState);
  showStateText(title(newState));
  if (newState == ui::RefreshState::refreshing) {
    // The edge gets this long to animate its insets, and the block waits for the same time, so the
    // switch begins when the component has settled.
    refreshingUI(kFastAnimationDuration);
    std::weak_ptr<RXRRefresh> weak = std::static_pointer_cast<RXRRefresh>(sharedView());
    runLater(kFastAnimationDuration, [weak] {
      auto self = weak.lock();
      if (!self || !self->refreshingBlock()) return;
      // Working on a copy lets the block replace the component's refreshing block while it is
      // running.
      RefreshingBlock block = self->refreshingBlock();
      block();
    });
  } else if (newState == ui::RefreshState::idle && oldState == ui::RefreshState::refreshing) {
    endRefreshUI(kSlowAnimationDuration);
  }
}

void RXRRefresh::endRefreshing() {
  std::weak_ptr<RXRRefresh> weak = std::static_pointer_cast<RXRRefresh>(sharedView());
  // The state stays refreshing until the delay is over. If the component is idle by then, setState
  // returns early.
  runLater(kEndRefreshingDelay, [weak] {
    if (auto self = weak.lock()) self->setState(ui::RefreshState::idle);
  });
}

void RXRRefresh::settleScrollViewInsideLimits(double duration) {
  auto scroll = scrollView();
  // A finger on the scroll view has priority, so nothing is moved during a drag.
  if (!scroll || scroll->isDragging()) return;
  const foundation::Point offset = scroll->contentOffset();
  const foundation::Point low = scroll->minimumContentOffset();
  const foundation::Point high = scroll->maximumContentOffset();
  // With short content the upper limit can lie below the lower one, which std::clamp does not
  // allow, so it is raised to match. With limits of -64 and -300, both become -64 and an offset of
  // 0 settles at -64.
  const foundation::Point inside{std::clamp(offset.x, low.x, std::max(low.x, high.x)),
                                 std::clamp(offset.y, low.y, std::max(low.y, high.y))};
  // An offset already inside the limits starts no animation.
  if (inside.x != offset.x || inside.y != offset.y) scroll->setContentOffset(inside, duration);
}
