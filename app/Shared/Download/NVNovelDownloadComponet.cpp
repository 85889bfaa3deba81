/*
 * Stores the new state before notifying, so observers reading state() see it; setting an equal
 * value notifies them too.
 */
#include "app/Shared/Download/NVNovelDownloadComponet.h"

#include <utility>

void NVNovelDownloadComponet::setState(unsigned state) {
  const unsigned oldState = std::exchange(_state, state);
  // Keeps the entity alive if an observer drops its last owner.
  const auto protector = weak_from_this().lock();
  _stateObservers.notify(oldState, state);
}

foundation::Subscription NVNovelDownloadComponet::observeState(StateObserver observer) {
  return _stateObservers.add(std::move(observer));
}
