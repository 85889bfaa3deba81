// Finding views and reading what a view tree shows, as a user sees it.
//
// "Visible" means: the view and every view above it are not hidden and have
// alpha above 0.01, and some of the view's bounds is inside the root's bounds
// and inside every superview that clips to its bounds. Model values count: a
// view fading out in an animation is already invisible. Searches lay the
// tree out first, then walk it depth first in subview order (back to front),
// the root included.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/View.h"

namespace ui::testing {

enum class TextMatch { exact, contains };

bool isVisible(const View& view);
// The part of the view's bounds the user can see, in root coordinates;
// empty when none.
foundation::Rect visibleRectInRoot(const View& view);

// Every view of the tree in search order.
std::vector<std::shared_ptr<View>> allViews(const std::shared_ptr<View>& root);

std::shared_ptr<View> findByAccessibilityId(const std::shared_ptr<View>& root, std::string_view identifier);
// Visible views whose own text (View::visibleText) matches.
std::shared_ptr<View> findByText(const std::shared_ptr<View>& root, std::string_view text,
                                 TextMatch match = TextMatch::exact);
std::vector<std::shared_ptr<View>> findAllByText(const std::shared_ptr<View>& root, std::string_view text,
                                                 TextMatch match = TextMatch::exact);
std::shared_ptr<View> findView(const std::shared_ptr<View>& root,
                               const std::function<bool(const View&)>& predicate);

// Views of a type (visible or not).
template <class T>
std::vector<std::shared_ptr<T>> findAll(const std::shared_ptr<View>& root) {
  std::vector<std::shared_ptr<T>> found;
  for (const auto& view : allViews(root)) {
    if (auto typed = std::dynamic_pointer_cast<T>(view)) found.push_back(typed);
  }
  return found;
}

template <class T>
std::shared_ptr<T> findFirst(const std::shared_ptr<View>& root) {
  for (const auto& view : allViews(root)) {
    if (auto typed = std::dynamic_pointer_cast<T>(view)) return typed;
  }
  return nullptr;
}

// Visible views of a type.
template <class T>
std::vector<std::shared_ptr<T>> findAllVisible(const std::shared_ptr<View>& root) {
  std::vector<std::shared_ptr<T>> found;
  for (const auto& view : allViews(root)) {
    auto typed = std::dynamic_pointer_cast<T>(view);
    if (typed && isVisible(*typed)) found.push_back(typed);
  }
  return found;
}

// What the screen shows at this moment of a running animation (the model
// values already hold the end state).
foundation::Rect presentedFrame(const View& view);
double presentedAlpha(const View& view);

// The texts of the visible views, in search order.
std::vector<std::string> visibleTexts(const std::shared_ptr<View>& root);
// Whether some visible view shows this text.
bool showsText(const std::shared_ptr<View>& root, std::string_view text, TextMatch match = TextMatch::exact);

}  // namespace ui::testing
