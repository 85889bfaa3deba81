/*
 * Sends GETs, POSTs and downloads through one lazily made session. GET and POST results pass
 * through completion(), which splits a reply into success or failure; GETs first go through
 * IdenticalGetReplies, while downloads use the caller's completion as it is. Session callbacks are
 * queued on the main loop with a generation number, so cancelAllOperations() can void the queued
 * ones by raising it. A session dropped by cancelAllDownloadTask() is retired, and released when a
 * later session is made and only suspended downloads remain in it.
 */
#include "app/XFR/IdenticalGetReplies.h"
#include "app/XFR/KPHTTPEngine.h"

#include <algorithm>

#include "app/XFR/HTTPSessionUserAgent.h"
#include "platform/foundation/Dispatch.h"
#include "platform/net/HttpSession.h"
#include "platform/net/Reply.h"
#include "platform/net/Task.h"

std::shared_ptr<KPHTTPEngine> KPHTTPEngine::create() { return std::shared_ptr<KPHTTPEngine>(new KPHTTPEngine()); }

KPHTTPEngine::KPHTTPEngine() : _identicalGets(IdenticalGetReplies::create()) {}

KPHTTPEngine::~KPHTTPEngine() = default;

std::set<std::string> KPHTTPEngine::acceptableContentTypes() {
  return {"text/html", "application/json", "text/json", "*/*+json"};
}

net::SessionConfiguration KPHTTPEngine::configuration() {
  net::SessionConfiguration configuration =
      HTTPSessionUserAgent::KP_useragent_configurationWithTimeoutInterval(kTimeoutInterval);
  configuration.acceptableContentTypes = acceptableContentTypes();
  configuration.requestCachePolicy = net::CachePolicy::UseProtocolCachePolicy;
  // Zero, the initial value, leaves the platform's own limit in place.
  if (_maximumConcurrentCount > 0) {
    configuration.httpMaximumConnectionsPerHost = static_cast<int>(_maximumConcurrentCount);
  }
  // Callbacks wait one turn of the main loop, where cancelAllOperations() can drop them.
  configuration.callbackExecutor = [generation = _deliveryGeneration](std::function<void()> callback) {
    // A callback queued at generation 4 is dropped if cancelAllOperations() has made it 5 by its
    // turn; one submitted after that notes 5 and runs. The counter is shared, so it stays valid
    // even if the engine is gone.
    const std::uint64_t submitted = *generation;
    foundation::dispatch::main().async([generation, submitted, callback = std::move(callback)] {
      if (*generation == submitted) callback();
    });
  };
  return configuration;
}

const std::shared_ptr<net::HttpSession>& KPHTTPEngine::session() {
  if (!_session) {
    pruneRetiredSessions();
    _session = net::HttpSession::create(configuration());
  }
  return _session;
}

template <typename TaskType>
std::function<void(const net::Reply&)> KPHTTPEngine::completion(std::shared_ptr<std::weak_ptr<TaskType>> task,
                                                                Success success, Failure failure) {
  return [task = std::move(task), success = std::move(success), failure = std::move(failure)](
             const net::Reply& reply) {
    // Each request reports its own task, even when a newer GET's reply answers it; the pointer is
    // null once the task is gone.
    const std::shared_ptr<net::Task> finished = task->lock();
    if (reply.error) {
      if (failure) failure(finished, *reply.error);
    } else if (success) {
      success(finished, reply.data);
    }
  };
}

std::shared_ptr<net::DataTask> KPHTTPEngine::GET(const std::string& url, const foundation::Value& parameters,
                                                 Success success, Failure failure) {
  // The completion has to exist before the task does, so it gets a holder filled in afterwards.
  // The pointer is weak because a strong one would let the task's own completion keep it alive.
  auto holder = std::make_shared<std::weak_ptr<net::DataTask>>();
  // Only a cancelled request takes no newer reply; one whose own reply is
  // on its way to the main loop still does, so an older reply never lands last.
  const auto stillWanted = [holder] {
    const auto task = holder->lock();
    // An empty holder does not show a cancellation, so the request still counts as wanted.
    if (!task) return true;
    return task->state() != net::Task::State::Canceling && !(task->error() && task->error()->isCancelled());
  };
  // track() runs before the transfer is made, so serials follow the order of the GET calls.
  auto task = session()->get(
      url, parameters,
      _identicalGets->track(url, parameters, stillWanted, completion(holder, std::move(success), std::move(failure))));
  *holder = task;
  return task;
}

void KPHTTPEngine::POST(const std::string& url, const foundation::Value& parameters, Success success,
                        Failure failure) {
  auto holder = std::make_shared<std::weak_ptr<net::DataTask>>();
  *holder = session()->post(url, parameters, completion(holder, std::move(success), std::move(failure)));
}

void KPHTTPEngine::POST(const std::string& url, const foundation::Value& parameters, BodyBlock constructingBody,
                        Progress progress, Success success, Failure failure) {
  auto holder = std::make_shared<std::weak_ptr<net::UploadTask>>();
  *holder = session()->postMultipart(url, parameters, constructingBody, std::move(progress),
                                     completion(holder, std::move(success), std::move(failure)));
}

std::shared_ptr<net::DownloadTask> KPHTTPEngine::downloadTaskWithRequest(const net::Request& request,
                                                                         net::DownloadTask::Progress progress,
                                                                         net::DownloadTask::Destination destination,
                                                                         net::DownloadTask::Completion completion) {
  auto task = session()->downloadTask(request, std::move(progress), std::move(destination), std::move(completion));
  task->resume();
  return task;
}

void KPHTTPEngine::setMaximumConcurrentCount(std::uint64_t count) { _maximumConcurrentCount = count; }

void KPHTTPEngine::cancelAllOperations() {
  ++*_deliveryGeneration;
  // A dropped callback never reaches deliver(), so its waiter would stay listed and a newer
  // identical GET could still answer it.
  _identicalGets->forgetAll();
}

void KPHTTPEngine::cancelAllDownloadTask() {
  if (!_session) return;
  for (const auto& download : _session->downloadTasks()) download->suspend();
  // Destroying a session would stop its other transfers too: keep it until they end.
  _retiredSessions.push_back(std::move(_session));
  _session = nullptr;
}

void KPHTTPEngine::pruneRetiredSessions() {
  std::erase_if(_retiredSessions, [](const std::shared_ptr<net::HttpSession>& session) {
    const auto tasks = session->tasks();
    // Also true of an empty list, so a session whose transfers have ended goes; a download that
    // was resumed keeps it.
    return std::all_of(tasks.begin(), tasks.end(), [](const std::shared_ptr<net::Task>& task) {
      return task->kind() == net::Task::Kind::Download && task->state() == net::Task::State::Suspended;
    });
  });
}
