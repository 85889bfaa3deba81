/*
 * Walks a view tree to find views and tell what of them can be seen. The finders share one path:
 * lay out from the top of the tree, copy the views into a list, then filter that list by
 * predicate, text or visibility. Visibility combines the flags and alpha up the superview chain
 * with a frame clipped by the ancestors. Collecting texts has its own walk so that it can drop
 * whole subtrees, and the presented values come from the presentation layer instead.
 */
#include "platform/ui/testing/Query.h"

#include "platform/ui/Layer.h"

namespace ui::testing {

namespace {

bool matches(const std::string& shown, std::string_view text, TextMatch match) {
  if (match == TextMatch::exact) return shown == text;
  // An empty text is found at position 0 of any string, so with contains it matches views without
  // text too.
  return shown.find(text) != std::string::npos;
}

void collect(const std::shared_ptr<View>& view, std::vector<std::shared_ptr<View>>& out) {
  out.push_back(view);
  for (const auto& subview : view->subviews()) collect(subview, out);
}

// Visible texts without re-walking the chain for each view: a subtree that is
// hidden or transparent is skipped whole.
void collectTexts(const std::shared_ptr<View>& view, std::vector<std::string>& out) {
  if (view->isHidden() || view->alpha() <= 0.01) return;
  std::string text = view->visibleText();
  if (!text.empty() && !visibleRectInRoot(*view).isEmpty()) out.push_back(std::move(text));
  for (const auto& subview : view->subviews()) collectTexts(subview, out);
}

}  // namespace

foundation::Rect visibleRectInRoot(const View& view) {
  foundation::Rect visible = view.convertRect(view.bounds(), nullptr);
  for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
    bool isRoot = !ancestor->superview();
    // The root clips even if its own flag is off. In a root 100 wide, a view from x 80 to 120
    // keeps 80 to 100.
    if (!ancestor->clipsToBounds() && !isRoot) continue;
    foundation::Rect clip = ancestor->convertRect(ancestor->bounds(), nullptr);
    if (!visible.intersects(clip)) return {};
    visible = visible.intersection(clip);
  }
  return visible.width() > 0 && visible.height() > 0 ? visible : foundation::Rect();
}

bool isVisible(const View& view) {
  for (const View* current = &view; current != nullptr;) {
    // Each alpha is tested by itself, not multiplied along the chain: 0.1 inside 0.1 still passes.
    if (current->isHidden() || current->alpha() <= 0.01) return false;
    auto superview = current->superview();
    current = superview.get();
  }
  return !visibleRectInRoot(view).isEmpty();
}

std::vector<std::shared_ptr<View>> allViews(const std::shared_ptr<View>& root) {
  std::vector<std::shared_ptr<View>> views;
  if (!root) return views;
  // Layout starts at the topmost view, since root may be an inner view whose frame depends on
  // those above it.
  root->rootView()->layoutIfNeeded();
  collect(root, views);
  return views;
}

std::shared_ptr<View> findView(const std::shared_ptr<View>& root, const std::function<bool(const View&)>& predicate) {
  for (const auto& view : allViews(root)) {
    if (predicate(*view)) return view;
  }
  return nullptr;
}

std::shared_ptr<View> findByAccessibilityId(const std::shared_ptr<View>& root, std::string_view identifier) {
  return findView(root, [&](const View& view) { return view.accessibilityIdentifier() == identifier; });
}

std::vector<std::shared_ptr<View>> findAllByText(const std::shared_ptr<View>& root, std::string_view text,
                                                 TextMatch match) {
  std::vector<std::shared_ptr<View>> found;
  for (const auto& view : allViews(root)) {
    if (matches(view->visibleText(), text, match) && isVisible(*view)) found.push_back(view);
  }
  return found;
}

std::shared_ptr<View> findByText(const std::shared_ptr<View>& root, std::string_view text, TextMatch match) {
  auto found = findAllByText(root, text, match);
  return found.empty() ? nullptr : found.front();
}

std::vector<std::string> visibleTexts(const std::shared_ptr<View>& root) {
  std::vector<std::string> texts;
  if (!root) return texts;
  root->rootView()->layoutIfNeeded();
  collectTexts(root, texts);
  return texts;
}

foundation::Rect presentedFrame(const View& view) { return view.layer()->presentationLayer()->frame(); }

double presentedAlpha(const View& view) { return view.layer()->presentationLayer()->opacity(); }

bool showsText(const std::shared_ptr<View>& root, std::string_view text, TextMatch match) {
  return findByText(root, text, match) != nullptr;
}

}  // namespace ui::testing
