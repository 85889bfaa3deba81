/*
 * Builds the subviews through a subclass hook and routes property changes to the subclass's update
 * hook on the main thread. Loading fills the list of observed key paths, setters report against
 * that list, and unregistering empties it.
 */
#include "app/General/Categorys/BaseView.h"

#include <algorithm>

#include "platform/foundation/Guard.h"
#include "platform/foundation/RunLoop.h"

BaseView::~BaseView() { unregisterFromKVO(); }

void BaseView::loadBaseViewSubviews() {
  if (!_initBaseViewCompletion) {
    registerForKVO();
    // The flag guards only the registration: loadSubViews below runs again on each further call.
    _initBaseViewCompletion = true;
  }
  loadSubViews();
}

// observableKeypaths is virtual, so this has to run after construction; called from the base
// constructor it would reach BaseView's empty list.
void BaseView::registerForKVO() { _observedKeyPaths = observableKeypaths(); }

void BaseView::unregisterFromKVO() { _observedKeyPaths.clear(); }

bool BaseView::isObserving(const std::string& keyPath) const {
  return std::find(_observedKeyPaths.begin(), _observedKeyPaths.end(), keyPath) != _observedKeyPaths.end();
}

void BaseView::observeValueForKeyPath(const std::string& keyPath) {
  if (foundation::RunLoop::isMainThread()) {
    updateUIForKeypath(keyPath);
    return;
  }
  // Needs the view to be owned by a shared_ptr, otherwise shared_from_this throws. The weak
  // pointer keeps a queued update from prolonging the view's life.
  std::weak_ptr<BaseView> weakSelf = std::static_pointer_cast<BaseView>(shared_from_this());
  // keyPath is captured by copy because the caller's string may be gone when the main loop gets
  // here.
  foundation::RunLoop::postToMain(foundation::guard(weakSelf, [this, keyPath] { updateUIForKeypath(keyPath); }));
}

void BaseView::didChangeValueForKey(const std::string& keyPath) {
  if (isObserving(keyPath)) observeValueForKeyPath(keyPath);
}
