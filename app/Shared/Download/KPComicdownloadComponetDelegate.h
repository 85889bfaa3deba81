// What the comic download side tells the screens that watch it. Every
// operation is optional: the default bodies do nothing.
#pragma once

#include <memory>

class KPComicdownloadComponet;
class KPComicDownloadBook;

class KPComicdownloadComponetDelegate {
 public:
  virtual ~KPComicdownloadComponetDelegate() = default;

  virtual void componentProgressHasChanged(const std::shared_ptr<KPComicdownloadComponet>& /*component*/,
                                           double /*progress*/) {}
  virtual void componentStateHasChanged(const std::shared_ptr<KPComicdownloadComponet>& /*component*/,
                                        unsigned /*state*/, unsigned /*oldState*/) {}
  // A book was added to or removed from the queue.
  virtual void downloaderBooksChanged(const std::shared_ptr<KPComicDownloadBook>& /*book*/) {}
};

// The queue's delegate.
class KPComicdownloaderDelegate : public KPComicdownloadComponetDelegate {};
