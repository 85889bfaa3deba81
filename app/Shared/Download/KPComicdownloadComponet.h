// Something the comic download side downloads: a book or one running chapter.
// It has a state, a progress, a size and an image quality, and observers of
// its state and progress (old and new value, told after the setter ran).
//
// Main thread only: downloads report on the main run loop, and the download
// lists and states change there.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/foundation/ObserverList.h"
#include "platform/foundation/Subscription.h"

class KPComicdownloadComponetDelegate;

// The download states of books and chapters.
enum KPDownloadState : unsigned {
  KPDownloadStateIdle = 0,            // not queued; rebuilt unfinished after a restart
  KPDownloadStateWaiting = 1,
  KPDownloadStateDownloading = 2,
  KPDownloadStatePauseRequested = 3,
  KPDownloadStateFinished = 4,
  KPDownloadStateStopped = 5,         // stopped or failed
  KPDownloadStateDeleting = 6,        // books only: no chapter left
};

class KPComicdownloadComponet : public std::enable_shared_from_this<KPComicdownloadComponet> {
 public:
  using StateObserver = std::function<void(unsigned oldState, unsigned newState)>;
  using ProgressObserver = std::function<void(double oldProgress, double newProgress)>;

  virtual ~KPComicdownloadComponet() = default;
  KPComicdownloadComponet(const KPComicdownloadComponet&) = delete;
  KPComicdownloadComponet& operator=(const KPComicdownloadComponet&) = delete;

  unsigned state() const { return _state; }
  virtual void setState(unsigned state);
  double progress() const { return _progress; }
  virtual void setProgress(double progress);
  // Bytes.
  virtual std::int64_t size() const { return _size; }
  virtual void setSize(std::int64_t size) { _size = size; }
  // 0 high, 1 normal, 2 smooth.
  unsigned quality() const { return _quality; }
  void setQuality(unsigned quality) { _quality = quality; }

  std::shared_ptr<KPComicdownloadComponetDelegate> comicDelegate() const { return _comicDelegate.lock(); }
  void setComicDelegate(std::weak_ptr<KPComicdownloadComponetDelegate> delegate) {
    _comicDelegate = std::move(delegate);
  }

  [[nodiscard]] foundation::Subscription observeState(StateObserver observer);
  [[nodiscard]] foundation::Subscription observeProgress(ProgressObserver observer);

 protected:
  KPComicdownloadComponet() = default;
  // Stores the value and tells the observers.
  void storeState(unsigned state);
  void storeProgress(double progress);

 private:
  unsigned _state = KPDownloadStateIdle;
  double _progress = 0.0;
  std::int64_t _size = 0;
  unsigned _quality = 0;
  std::weak_ptr<KPComicdownloadComponetDelegate> _comicDelegate;
  foundation::ObserverList<unsigned, unsigned> _stateObservers;
  foundation::ObserverList<double, double> _progressObservers;
};
