/*
 * Keeps at most one pull component for each edge of a scroll view. Adding and removing both go
 * through setRXRComponent, which swaps the subview and the stored reference together; the getters
 * read that reference back through rxrComponent. The reference is weak and the subview list is the
 * owner, so a component that leaves the view and has no other owner reads as null.
 */
#include "app/BOOK/UIScrollViewRXRRefresh.h"

#include <string>

#include "app/BOOK/RXRRefreshBottomFooter.h"
#include "app/BOOK/RXRRefreshLeftHeader.h"
#include "app/BOOK/RXRRefreshRightFooter.h"
#include "app/BOOK/RXRRefreshTopHeader.h"
#include "platform/ui/ScrollView.h"

namespace {

// Getter, add and remove for an edge must use the same key, and the four must differ, or one edge
// would replace another's component.
constexpr const char* kRXRTopHeaderKey = "topHeader";
constexpr const char* kRXRBottomFooterKey = "bottomFooter";
constexpr const char* kRXRLeftHeaderKey = "leftHeader";
constexpr const char* kRXRRightFooterKey = "rightFooter";

using WeakRXRRefresh = std::weak_ptr<RXRRefresh>;

// The cast is unchecked, so nothing but a WeakRXRRefresh may be stored under these keys. An empty
// slot and an expired reference both give null.
std::shared_ptr<RXRRefresh> rxrComponent(const ui::ScrollView& scrollView, const char* key) {
  auto stored = std::static_pointer_cast<WeakRXRRefresh>(scrollView.associatedObject(key));
  return stored ? stored->lock() : nullptr;
}

// The one setter of each edge: the old component leaves, the new one joins.
void setRXRComponent(ui::ScrollView& scrollView, const char* key, const std::shared_ptr<RXRRefresh>& component) {
  auto current = rxrComponent(scrollView, key);
  // Setting the same component again must not detach it. Removing from an edge without a live
  // component also ends here; an expired reference may stay in the slot and still reads as null.
  if (current == component) return;
  // The local shared pointer keeps the old component alive until this function returns, even after
  // its superview lets go.
  if (current) current->removeFromSuperview();
  // The weak pointer is boxed in a shared pointer because that is what the slot holds; a null
  // component clears the slot.
  scrollView.setAssociatedObject(key, component ? std::make_shared<WeakRXRRefresh>(component) : nullptr);
  // Comes after the reference is stored, so code that runs during attachment already finds the new
  // component through the getters.
  if (component) scrollView.addSubview(component);
}

}  // namespace

std::shared_ptr<RXRRefresh> UIScrollViewRXRRefresh::topHeader(const ui::ScrollView& scrollView) {
  return rxrComponent(scrollView, kRXRTopHeaderKey);
}
std::shared_ptr<RXRRefresh> UIScrollViewRXRRefresh::bottomFooter(const ui::ScrollView& scrollView) {
  return rxrComponent(scrollView, kRXRBottomFooterKey);
}
std::shared_ptr<RXRRefresh> UIScrollViewRXRRefresh::leftHeader(const ui::ScrollView& scrollView) {
  return rxrComponent(scrollView, kRXRLeftHeaderKey);
}
std::shared_ptr<RXRRefresh> UIScrollViewRXRRefresh::rightFooter(const ui::ScrollView& scrollView) {
  return rxrComponent(scrollView, kRXRRightFooterKey);
}

// A new component is built on each call, so it never equals the current one and always takes its
// place. Until it joins the scroll view, the local pointer is its owner; afterwards the caller may
// drop the returned one.
std::shared_ptr<RXRRefresh> UIScrollViewRXRRefresh::addRXRTopHeaderWithRefreshingBlock(ui::ScrollView& scrollView,
                                                                                         Block block) {
  auto component = RXRRefreshTopHeader::create(std::move(block));
  setRXRComponent(scrollView, kRXRTopHeaderKey, component);
  return component;
}
std::shared_ptr<RXRRefresh> UIScrollViewRXRRefresh::addRXRBottomFooterWithRefreshingBlock(ui::ScrollView& scrollView,
                                                                                           Block block) {
  auto component = RXRRefreshBottomFooter::create(std::move(block));
  setRXRComponent(scrollView, kRXRBottomFooterKey, component);
  return component;
}
std::shared_ptr<RXRRefresh> UIScrollViewRXRRefresh::addRXRLeftHeaderWithRefreshingBlock(ui::ScrollView& scrollView,
                                                                                          Block block) {
  auto component = RXRRefreshLeftHeader::create(std::move(block));
  setRXRComponent(scrollView, kRXRLeftHeaderKey, component);
  return component;
}
std::shared_ptr<RXRRefresh> UIScrollViewRXRRefresh::addRXRRightFooterWithRefreshingBlock(ui::ScrollView& scrollView,
                                                                                          Block block) {
  auto component = RXRRefreshRightFooter::create(std::move(block));
  setRXRComponent(scrollView, kRXRRightFooterKey, component);
  return component;
}

// The short forms replace the edge's component just as the long ones do, but with an empty block.
std::shared_ptr<RXRRefresh> UIScrollViewRXRRefresh::addTopHeader(ui::ScrollView& scrollView) {
  return addRXRTopHeaderWithRefreshingBlock(scrollView, nullptr);
}
std::shared_ptr<RXRRefresh> UIScrollViewRXRRefresh::addBottomFooter(ui::ScrollView& scrollView) {
  return addRXRBottomFooterWithRefreshingBlock(scrollView, nullptr);
}
std::shared_ptr<RXRRefresh> UIScrollViewRXRRefresh::addLeftHeader(ui::ScrollView& scrollView) {
  return addRXRLeftHeaderWithRefreshingBlock(scrollView, nullptr);
}
std::shared_ptr<RXRRefresh> UIScrollViewRXRRefresh::addRightFooter(ui::ScrollView& scrollView) {
  return addRXRRightFooterWithRefreshingBlock(scrollView, nullptr);
}

// A null component sends the shared setter down its removal path: detach the current one, clear
// the slot, add nothing.
void UIScrollViewRXRRefresh::removeTopHeader(ui::ScrollView& scrollView) {
  setRXRComponent(scrollView, kRXRTopHeaderKey, nullptr);
}
void UIScrollViewRXRRefresh::removeBottomFooter(ui::ScrollView& scrollView) {
  setRXRComponent(scrollView, kRXRBottomFooterKey, nullptr);
}
void UIScrollViewRXRRefresh::removeLeftHeader(ui::ScrollView& scrollView) {
  setRXRComponent(scrollView, kRXRLeftHeaderKey, nullptr);
}
void UIScrollViewRXRRefresh::removeRightFooter(ui::ScrollView& scrollView) {
  setRXRComponent(scrollView, kRXRRightFooterKey, nullptr);
}

// May be called with some or all edges empty, or twice: an edge without a live component is left
// alone.
void UIScrollViewRXRRefresh::removeAll(ui::ScrollView& scrollView) {
  removeBottomFooter(scrollView);
  removeTopHeader(scrollView);
  removeLeftHeader(scrollView);
  removeRightFooter(scrollView);
}
