// The novel download entities' small base: a state (observable, old and new
// value), a progress and whether the files live in the temporary cache
// folder (a book not in the user's collection) or the download folder.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/ObserverList.h"
#include "platform/foundation/Subscription.h"

class NVNovelDownloadComponet : public std::enable_shared_from_this<NVNovelDownloadComponet> {
 public:
  using StateObserver = std::function<void(unsigned oldState, unsigned newState)>;

  virtual ~NVNovelDownloadComponet() = default;
  NVNovelDownloadComponet(const NVNovelDownloadComponet&) = delete;
  NVNovelDownloadComponet& operator=(const NVNovelDownloadComponet&) = delete;

  // The download states of the comic side (KPDownloadState), 0 to 5.
  unsigned state() const { return _state; }
  void setState(unsigned state);
  double progress() const { return _progress; }
  void setProgress(double progress) { _progress = progress; }
  bool isCacheData() const { return _isCacheData; }
  virtual void setIsCacheData(bool isCacheData) { _isCacheData = isCacheData; }

  [[nodiscard]] foundation::Subscription observeState(StateObserver observer);

 protected:
  NVNovelDownloadComponet() = default;

 private:
  unsigned _state = 0;
  double _progress = 0.0;
  bool _isCacheData = false;
  foundation::ObserverList<unsigned, unsigned> _stateObservers;
};
