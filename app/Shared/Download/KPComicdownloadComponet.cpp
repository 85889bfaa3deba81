/*
 * Setters store first and notify second, so an observer that calls the getter already reads the
 * new value. No comparison is made on the way: setting the value already held still notifies.
 */
#include "app/Shared/Download/KPComicdownloadComponet.h"

#include <utility>

void KPComicdownloadComponet::setState(unsigned state) { storeState(state); }

void KPComicdownloadComponet::setProgress(double progress) { storeProgress(progress); }

foundation::Subscription KPComicdownloadComponet::observeState(StateObserver observer) {
  return _stateObservers.add(std::move(observer));
}

foundation::Subscription KPComicdownloadComponet::observeProgress(ProgressObserver observer) {
  return _progressObservers.add(std::move(observer));
}

void KPComicdownloadComponet::storeState(unsigned state) {
  // exchange stores the new state and returns the previous one, so a move from 1 to 2 is told as
  // (1, 2).
  const unsigned oldState = std::exchange(_state, state);
  // Keeps the component alive while an observer drops it.
  const auto protector = weak_from_this().lock();
  _stateObservers.notify(oldState, state);
}

void KPComicdownloadComponet::storeProgress(double progress) {
  const double oldProgress = std::exchange(_progress, progress);
  const auto protector = weak_from_this().lock();
  _progressObservers.notify(oldProgress, progress);
}
