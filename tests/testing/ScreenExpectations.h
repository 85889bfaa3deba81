// Expectations over what a screen shows, for screen tests: the screen
// check's findings (ScreenCheck.h) that the walk's allow list
// (tests/walk/allowed.txt) does not let pass, and whether a text or a
// picture is seen (SeenViews.h: not clipped away, not under an opaque view).
//
//   EXPECT_TRUE(testsupport::screenLooksRight());
//   EXPECT_TRUE(testsupport::seesText("海贼王"));
//   EXPECT_TRUE(testsupport::seesPicture(cover));
//
// A finding on the allow list passes only while its line is there, so a test
// turns strict by itself when the line goes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/AllowedFindings.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "platform/ui/testing/SeenViews.h"

namespace testsupport {

// tests/walk/allowed.txt of the source tree.
std::filesystem::path walkAllowListPath();

inline const ui::testing::AllowedFindings& walkAllowList() {
  static const ui::testing::AllowedFindings allowed = [] {
    std::string error;
    auto loaded = ui::testing::AllowedFindings::load(walkAllowListPath(), error);
    if (!loaded) {
      ADD_FAILURE() << "cannot read the allow list: " << error;
      return ui::testing::AllowedFindings();
    }
    return std::move(*loaded);
  }();
  return allowed;
}

// Success when every finding is on the walk's allow list; else each other
// finding, one a line.
inline ::testing::AssertionResult noFaultsIn(const std::vector<ui::testing::Finding>& findings) {
  std::string faults;
  for (const auto& finding : findings) {
    if (!walkAllowList().allows(finding)) faults += "\n  " + ui::testing::describe(finding);
  }
  if (faults.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the screen check finds:" << faults;
}

// The application's visible windows.
inline ::testing::AssertionResult screenLooksRight() { return noFaultsIn(ui::testing::checkScreen()); }
// One view tree as the whole screen (a bare view that is in no window).
inline ::testing::AssertionResult viewTreeLooksRight(const std::shared_ptr<ui::View>& root,
                                                     const std::string& screen = {}) {
  return noFaultsIn(ui::testing::checkViewTree(root, screen));
}

// The visible windows as seen, lowest first; a bare tree when root is given.
inline ui::testing::SeenViews seenViews(const std::shared_ptr<ui::View>& root = nullptr) {
  ui::testing::SeenViews seen;
  if (root) {
    root->layoutIfNeeded();
    seen.add(root);
    return seen;
  }
  for (const auto& window : ui::Application::shared()->windows()) {
    if (!window->isVisible()) continue;
    window->layoutIfNeeded();
    seen.add(window);
  }
  return seen;
}

// Some view whose own text (View::visibleText) matches shows on the screen
// (or in root).
inline ::testing::AssertionResult seesText(std::string_view text,
                                           ui::testing::TextMatch match = ui::testing::TextMatch::exact,
                                           const std::shared_ptr<ui::View>& root = nullptr) {
  const ui::testing::SeenViews seen = seenViews(root);
  for (const auto& view : seen.views()) {
    const std::string shown = view.view->visibleText();
    const bool matches =
        match == ui::testing::TextMatch::exact ? shown == text : shown.find(text) != std::string::npos;
    if (matches && seen.shows(view)) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "\"" << text << "\" does not show";
}

// Whether the screen shows that something loads, where a user sees it: a
// HUD that spins or fills, an activity indicator that spins (a list's pull
// that refreshes spins one) or a picture that animates.
inline bool loadingShows() {
  for (const auto& window : ui::Application::shared()->windows()) {
    if (!window->isVisible()) continue;
    for (const auto& hud : ui::testing::visibleHUDs(window)) {
      if (hud.kind == ui::testing::HudInfo::Kind::statusHUD) {
        if (hud.state == ui::StatusHUD::State::spinner || hud.state == ui::StatusHUD::State::progress) return true;
      } else if (hud.mode != ui::ProgressHUDMode::text && hud.mode != ui::ProgressHUDMode::customView) {
        return true;
      }
    }
  }
  const ui::testing::SeenViews seen = seenViews();
  for (const auto& view : seen.views()) {
    if (!seen.shows(view)) continue;
    if (const auto* spinner = dynamic_cast<const ui::ActivityIndicator*>(view.view.get())) {
      if (spinner->isAnimating()) return true;
    } else if (const auto* picture = dynamic_cast<const ui::ImageView*>(view.view.get())) {
      if (picture->isAnimating()) return true;
    }
  }
  return false;
}

// Some label that shows holds text, whole (its end drawn, not cut away).
inline ::testing::AssertionResult seesWholeTextHolding(std::string_view text) {
  const ui::testing::SeenViews seen = seenViews();
  bool cut = false;
  for (const auto& view : seen.views()) {
    const auto* label = dynamic_cast<const ui::Label*>(view.view.get());
    if (!label || label->visibleText().find(text) == std::string::npos || !seen.shows(view)) continue;
    if (!label->drawnText().cut) return ::testing::AssertionSuccess();
    cut = true;
  }
  return ::testing::AssertionFailure() << "\"" << text << (cut ? "\" is cut off" : "\" does not show");
}

// The picture view shows on the screen (or in root) with a picture: not
// nothing, not a bundle picture missing from the resources, not the
// placeholder of a load.
inline ::testing::AssertionResult seesPicture(const std::shared_ptr<ui::ImageView>& imageView,
                                              const std::shared_ptr<ui::View>& root = nullptr) {
  if (!imageView) return ::testing::AssertionFailure() << "no picture view";
  const ui::testing::SeenViews seen = seenViews(root);
  for (const auto& view : seen.views()) {
    if (view.view != imageView) continue;
    if (!seen.shows(view)) break;
    const auto image = imageView->displayedImage();
    if (!image || image->isEmpty()) return ::testing::AssertionFailure() << "the picture view shows nothing";
    if (!image->missingName().empty()) {
      return ::testing::AssertionFailure() << "\"" << image->missingName() << "\" is not in the resources";
    }
    if (image == imageView->lastLoad().placeholder.lock()) {
      return ::testing::AssertionFailure() << "the placeholder of " << imageView->lastLoad().url << " shows";
    }
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the picture view does not show";
}

// The button shows its picture whole (at the picture's size), inside the
// button, right after its title: an order button's arrow beside "正序".
inline ::testing::AssertionResult showsPictureAfterTitle(const std::shared_ptr<ui::Button>& button) {
  if (!button) return ::testing::AssertionFailure() << "no button";
  button->layoutIfNeeded();
  const auto picture = button->imageView();
  if (auto seen = seesPicture(picture); !seen) return seen;
  const ui::Rect image = picture->frame();
  const ui::Rect title = button->titleLabel()->frame();
  const auto size = button->currentImage()->size();
  if (image.width() < size.width || image.height() < size.height) {
    return ::testing::AssertionFailure() << "the picture is drawn " << image.width() << "x" << image.height()
                                         << " of its " << size.width << "x" << size.height;
  }
  if (!button->bounds().contains(image)) return ::testing::AssertionFailure() << "the picture leaves its button";
  if (image.minX() < title.maxX() - 0.5) {
    return ::testing::AssertionFailure() << "the picture starts at " << image.minX() << ", before the title ends at "
                                         << title.maxX();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
