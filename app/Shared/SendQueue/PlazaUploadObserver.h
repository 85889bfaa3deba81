// What a screen that shows the plaza's upload hears from the upload engine.
// Every method has an empty default, so a screen overrides what it shows.
#pragma once

class PlazaUploadObserver {
 public:
  virtual ~PlazaUploadObserver() = default;

  // A queued work starts going out.
  virtual void plazaUploadWillStart() {}
  // The share sent of one page: progress from 0 to 1 in steps of 0.01, page
  // from 1, allPages the work's page count.
  virtual void plazaUploadDidProgress(double /*progress*/, long /*page*/, double /*allPages*/) {}
  // The server already held the work: it is published and nothing was sent.
  virtual void plazaUploadDidTakeWhole() {}
  // A work is published; failedWorks counts the other works that failed.
  virtual void plazaUploadDidFinish(long /*failedWorks*/) {}
  // A work failed and reads as failed in the queue.
  virtual void plazaUploadDidFail() {}
};
