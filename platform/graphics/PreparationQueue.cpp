#include "platform/graphics/PreparationQueue.h"

#include <condition_variable>
#include <utility>
#include <vector>

#include <cairo.h>

#include "platform/foundation/Dispatch.h"
#include "platform/graphics/Image.h"

namespace graphics {

namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

}  // namespace

struct PreparationQueue::Job {
  enum class Stage { waiting, filtering, filtered, kept };

  ScaledImageCache::Key key;
  std::shared_ptr<const Image> picture;
  Filter filterPicture;
  bool decodesOnly = false;  // lands without a painting
  std::mutex mutex;
  std::condition_variable filtered;  // notified when stage leaves filtering
  Stage stage = Stage::waiting;
  std::shared_ptr<cairo_surface_t> painting;
};

// Held by the block that will move a job on from a stage: a block dropped
// unrun (a test's executor reset, a loop torn down) lets the job go, so the
// key is not counted as in preparation for ever.
class PreparationQueue::Ticket {
 public:
  Ticket(std::shared_ptr<Job> job, Job::Stage stage) : _job(std::move(job)), _stage(stage) {}
  ~Ticket() {
    {
      std::lock_guard lock(_job->mutex);
      if (_job->stage != _stage) return;
    }
    PreparationQueue::shared().forget(_job);
  }
  Ticket(const Ticket&) = delete;
  Ticket& operator=(const Ticket&) = delete;

 private:
  std::shared_ptr<Job> _job;
  Job::Stage _stage;
};

PreparationQueue& PreparationQueue::shared() {
  static PreparationQueue* queue = new PreparationQueue;  // used until the process ends
  return *queue;
}

void PreparationQueue::prepare(const ScaledImageCache::Key& key, std::shared_ptr<const Image> picture, Filter filter) {
  start(key, std::move(picture), std::move(filter), false);
}

// A picture's decoding: the key of no painting (no source size), named
// after the picture's file (every picture decoded on first use has one).
ScaledImageCache::Key PreparationQueue::decodingKey(const Image& picture) {
  ScaledImageCache::Key key;
  key.name = picture.fileName();
  return key;
}

void PreparationQueue::decode(std::shared_ptr<const Image> picture) {
  if (!picture || picture->hasPixels() || picture->fileName() == 0) return;
  const ScaledImageCache::Key key = decodingKey(*picture);
  start(key, std::move(picture), [](const Image& source) -> cairo_surface_t* {
    (void)source.sharedPixels();
    return nullptr;
  }, true);
}

bool PreparationQueue::isDecoding(const Image& picture) const {
  return picture.fileName() != 0 && isPreparing(decodingKey(picture));
}

void PreparationQueue::start(const ScaledImageCache::Key& key, std::shared_ptr<const Image> picture, Filter filter,
                             bool decodesOnly) {
  if (!picture || !filter) return;
  auto job = std::make_shared<Job>();
  job->key = key;
  job->picture = std::move(picture);
  job->filterPicture = std::move(filter);
  job->decodesOnly = decodesOnly;
  {
    std::lock_guard lock(_mutex);
    if (!_preparing.emplace(key, job).second) return;
  }
  auto ticket = std::make_shared<Ticket>(job, Job::Stage::waiting);
  foundation::dispatch::global().async([job, ticket] {
    {
      std::lock_guard lock(job->mutex);
      // A drawing that needed it at once took it over (finishHere).
      if (job->stage != Job::Stage::waiting) return;
      job->stage = Job::Stage::filtering;
    }
    runFilter(*job);
    auto kept = std::make_shared<Ticket>(job, Job::Stage::filtered);
    foundation::dispatch::main().async([job, kept] { shared().keep(job); });
  });
}

void PreparationQueue::runFilter(Job& job) {
  std::shared_ptr<cairo_surface_t> painting(job.filterPicture(*job.picture), SurfaceDeleter());
  {
    std::lock_guard lock(job.mutex);
    job.painting = painting.get() ? std::move(painting) : nullptr;
    job.stage = Job::Stage::filtered;
  }
  job.filtered.notify_all();
}

bool PreparationQueue::finishHere(const ScaledImageCache::Key& key) {
  std::shared_ptr<Job> job;
  {
    std::lock_guard lock(_mutex);
    const auto found = _preparing.find(key);
    if (found == _preparing.end()) return false;
    job = found->second;
  }
  bool filtersHere = false;
  {
    std::unique_lock lock(job->mutex);
    if (job->stage == Job::Stage::waiting) {
      job->stage = Job::Stage::filtering;
      filtersHere = true;
    } else {
      job->filtered.wait(lock, [&] { return job->stage != Job::Stage::filtering; });
    }
  }
  if (filtersHere) runFilter(*job);
  // The main queue's keep for it then finds it kept already.
  keep(job);
  return true;
}

void PreparationQueue::keep(const std::shared_ptr<Job>& job) {
  std::shared_ptr<cairo_surface_t> painting;
  {
    std::lock_guard lock(job->mutex);
    if (job->stage != Job::Stage::filtered) return;
    job->stage = Job::Stage::kept;
    painting = std::move(job->painting);
  }
  if (painting) ScaledImageCache::shared().insert(job->key, *job->picture, painting.get());
  if (painting || job->decodesOnly) ++_landed;
  forget(job);
}

void PreparationQueue::forget(const std::shared_ptr<Job>& job) {
  std::lock_guard lock(_mutex);
  const auto found = _preparing.find(job->key);
  if (found != _preparing.end() && found->second == job) _preparing.erase(found);
}

bool PreparationQueue::isPreparing(const ScaledImageCache::Key& key) const {
  std::lock_guard lock(_mutex);
  return _preparing.contains(key);
}

std::size_t PreparationQueue::preparingCount() const {
  std::lock_guard lock(_mutex);
  return _preparing.size();
}

}  // namespace graphics
