#include "platform/net/SessionCore.h"

#include <algorithm>
#include <ctime>

#include <sys/timerfd.h>
#include <unistd.h>

#include "platform/net/Task.h"

namespace net {

namespace {

double monotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

SessionCore::SessionCore(SessionConfiguration configuration, foundation::RunLoop* loop)
    : _configuration(std::move(configuration)), _fixedLoop(loop) {
  CurlSupport::ensureGlobalInit();
  _multi = curl_multi_init();
  _timerFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  curl_multi_setopt(_multi, CURLMOPT_SOCKETFUNCTION, &SessionCore::onSocket);
  curl_multi_setopt(_multi, CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(_multi, CURLMOPT_TIMERFUNCTION, &SessionCore::onTimer);
  curl_multi_setopt(_multi, CURLMOPT_TIMERDATA, this);
  curl_multi_setopt(_multi, CURLMOPT_PIPELINING,
                    _configuration.httpShouldUsePipelining ? CURLPIPE_MULTIPLEX : CURLPIPE_NOTHING);
  if (_configuration.httpMaximumConnectionsPerHost > 0) {
    curl_multi_setopt(_multi, CURLMOPT_MAX_HOST_CONNECTIONS,
                      static_cast<long>(_configuration.httpMaximumConnectionsPerHost));
  }
}

SessionCore::~SessionCore() {
  _destroying = true;
  for (auto& [easy, task] : _running) curl_multi_remove_handle(_multi, easy);
  _running.clear();
  _finished.clear();
  _dirty.clear();
  _socketWatches.clear();
  _timerWatch = foundation::IoWatch();
  curl_multi_cleanup(_multi);
  if (_timerFd >= 0) ::close(_timerFd);
}

foundation::RunLoop& SessionCore::loop() const {
  return _fixedLoop ? *_fixedLoop : foundation::RunLoop::main();
}

double SessionCore::now() const { return loop().now(); }

bool SessionCore::offLoopThread() const { return !loop().isLoopThread(); }

void SessionCore::post(std::function<void()> task) {
  if (_fixedLoop) {
    _fixedLoop->post(std::move(task));
  } else {
    foundation::RunLoop::postToMain(std::move(task));
  }
}

void SessionCore::registerTask(const std::shared_ptr<Task>& task) {
  std::erase_if(_tasks, [](const auto& item) { return item->state() == Task::State::Completed; });
  _tasks.push_back(task);
}

std::vector<std::shared_ptr<Task>> SessionCore::liveTasks() {
  std::erase_if(_tasks, [](const auto& task) { return task->state() == Task::State::Completed; });
  return _tasks;
}

void SessionCore::invalidate() {
  _invalidated = true;
  for (const auto& task : liveTasks()) task->detach();
  _tasks.clear();
}

// --- Transfers ------------------------------------------------------------------

bool SessionCore::start(Task& task) {
  if (_invalidated) return false;
  attachToLoop();
  auto transfer = std::make_unique<TaskTransfer>();
  transfer->easy.reset(curl_easy_init());
  if (!transfer->easy) return false;
  CURL* easy = transfer->easy.get();

  TransferOptions options;
  task.prepareTransfer(options);
  transfer->body.bytes = options.bodyBytes;
  transfer->body.file = options.bodyFile;
  transfer->body.size = options.bodySize;
  if (options.extraHeaders.empty()) {
    transfer->headerList =
        CurlSupport::apply(easy, task._currentRequest, _configuration, &transfer->body, options.encoding);
  } else {
    Request request = task._currentRequest;
    request.headers.merge(options.extraHeaders);
    transfer->headerList = CurlSupport::apply(easy, request, _configuration, &transfer->body, options.encoding);
  }

  curl_easy_setopt(easy, CURLOPT_PRIVATE, &task);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &SessionCore::onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &task);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &SessionCore::onWrite);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &task);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &SessionCore::onProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &task);

  task._response = Response();
  task._bytesReceived = 0;
  task._bytesExpectedToReceive = -1;
  task._bytesSent = 0;
  task._bytesExpectedToSend = static_cast<std::int64_t>(options.bodySize);

  double now = this->now();
  _actionTime = now;
  transfer->startedAt = now;
  transfer->lastActivity = now;
  transfer->idleLimit = task._currentRequest.timeoutInterval.value_or(_configuration.timeoutIntervalForRequest);
  transfer->resourceLimit = _configuration.timeoutIntervalForResource;
  task._transfer = std::move(transfer);

  if (curl_multi_add_handle(_multi, easy) != CURLM_OK) {
    task._transfer.reset();
    return false;
  }
  _running[easy] = task.shared_from_this();
  armWatchdog(task);
  // Get the connection going now; anything that ends already completes on a
  // later turn, never inside the caller's resume().
  driveTimeouts();
  collectFinished();
  if (!_finished.empty()) postAfterAction();
  return true;
}

void SessionCore::removeTransfer(Task& task) {
  if (!task._transfer) return;
  CURL* easy = task._transfer->easy.get();
  task._transfer->watchdog.invalidate();
  curl_multi_remove_handle(_multi, easy);
  task._transfer.reset();
  _running.erase(easy);
  std::erase_if(_finished, [&](const auto& item) { return item.first.get() == &task; });
}

void SessionCore::stop(Task& task) {
  if (!task._transfer) return;
  auto protector = task.shared_from_this();
  removeTransfer(task);
  if (_timeoutDue) postAfterAction();
}

void SessionCore::transferEnded(Task& task, CURLcode code) {
  std::optional<NetError> error;
  if (code != CURLE_OK) {
    error = CurlSupport::error(code, task._currentRequest.url,
                               task._transfer ? task._transfer->errorBuffer : nullptr);
  }
  if (task._transfer) {
    char* url = nullptr;
    if (curl_easy_getinfo(task._transfer->easy.get(), CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) {
      task._response.url = url;
    }
    long status = 0;
    if (curl_easy_getinfo(task._transfer->easy.get(), CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status > 0) {
      task._response.statusCode = static_cast<int>(status);
    }
  }
  removeTransfer(task);
  if (error) error->statusCode = task._response.statusCode;
  task.didFinish(std::move(error));
}

// --- Time-outs --------------------------------------------------------------------

void SessionCore::armWatchdog(Task& task) {
  TaskTransfer& transfer = *task._transfer;
  double due = std::min(transfer.lastActivity + transfer.idleLimit, transfer.startedAt + transfer.resourceLimit);
  double delay = std::max(0.0, due - now());
  std::weak_ptr<Task> weak = task.shared_from_this();
  std::weak_ptr<SessionCore> core = weak_from_this();
  transfer.watchdog = foundation::Timer::once(
      delay,
      [weak, core] {
        auto self = core.lock();
        auto strong = weak.lock();
        if (self && strong && strong->_transfer) self->watchdogFired(*strong);
      },
      foundation::RunLoopMode::Common, &loop());
}

void SessionCore::watchdogFired(Task& task) {
  TaskTransfer& transfer = *task._transfer;
  double now = this->now();
  bool idle = now - transfer.lastActivity >= transfer.idleLimit;
  bool tooLong = now - transfer.startedAt >= transfer.resourceLimit;
  if (!idle && !tooLong) {
    armWatchdog(task);
    return;
  }
  auto protector = shared_from_this();
  auto strong = task.shared_from_this();
  removeTransfer(task);
  NetError error(NetErrorCode::TimedOut, task._currentRequest.url, "no progress within the time-out");
  error.statusCode = task._response.statusCode;
  task.didFinish(std::move(error));
}

// --- libcurl callbacks --------------------------------------------------------------

size_t SessionCore::onHeader(char* data, size_t size, size_t count, void* user) {
  auto& task = *static_cast<Task*>(user);
  std::size_t length = size * count;
  if (!task._transfer) return length;
  task._transfer->lastActivity = task._core->_actionTime;
  std::string_view line(data, length);
  if (line == "\r\n" || line == "\n") {
    task._bytesExpectedToReceive = task._response.expectedContentLength;
    task._core->markProgress(task);
  } else {
    CurlSupport::readHeaderLine(line, task._response);
  }
  return length;
}

size_t SessionCore::onWrite(char* data, size_t size, size_t count, void* user) {
  auto& task = *static_cast<Task*>(user);
  std::size_t length = size * count;
  if (!task._transfer) return 0;
  task._transfer->lastActivity = task._core->_actionTime;
  task._bytesReceived += static_cast<std::int64_t>(length);
  task._core->markProgress(task);
  return task.didReceive(data, length) ? length : 0;
}

int SessionCore::onProgress(void* user, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploadNow) {
  auto& task = *static_cast<Task*>(user);
  if (!task._transfer) return 0;
  if (uploadNow != task._bytesSent) {
    task._bytesSent = uploadNow;
    if (uploadTotal > 0) task._bytesExpectedToSend = uploadTotal;
    task._transfer->lastActivity = task._core->_actionTime;
    task._core->markProgress(task);
  }
  return 0;
}

void SessionCore::markProgress(Task& task) {
  if (task._progressDirty) return;
  task._progressDirty = true;
  _dirty.push_back(task.shared_from_this());
}

int SessionCore::onSocket(CURL*, curl_socket_t socket, int what, void* user, void*) {
  auto& core = *static_cast<SessionCore*>(user);
  if (core._destroying) return 0;
  if (what == CURL_POLL_REMOVE) {
    core._socketEvents.erase(socket);
    core._socketWatches.erase(socket);
    return 0;
  }
  int events = 0;
  if (what & CURL_POLL_IN) events |= foundation::IoWatch::Readable;
  if (what & CURL_POLL_OUT) events |= foundation::IoWatch::Writable;
  core._socketEvents[socket] = events;
  if (!core._attachedLoop) return 0;
  auto it = core._socketWatches.find(socket);
  if (it != core._socketWatches.end()) {
    it->second.setEvents(events);
  } else {
    core._socketWatches.emplace(socket, core.watchSocket(socket, events));
  }
  return 0;
}

int SessionCore::onTimer(CURLM*, long timeoutMs, void* user) {
  auto& core = *static_cast<SessionCore*>(user);
  if (core._destroying || timeoutMs < 0) return 0;
  if (timeoutMs == 0) {
    // libcurl calls this only from inside our own calls into it, each of
    // which runs the due timeouts once it returns.
    core._timeoutDue = true;
    return 0;
  }
  double deadline = monotonicSeconds() + static_cast<double>(timeoutMs) / 1000.0;
  if (core._timerArmed && core._timerDeadline <= deadline) return 0;
  itimerspec spec{};
  spec.it_value.tv_sec = timeoutMs / 1000;
  spec.it_value.tv_nsec = (timeoutMs % 1000) * 1'000'000L;
  if (timerfd_settime(core._timerFd, 0, &spec, nullptr) == 0) {
    core._timerArmed = true;
    core._timerDeadline = deadline;
  }
  return 0;
}

// --- The loop side ---------------------------------------------------------------------

void SessionCore::attachToLoop() {
  foundation::RunLoop& target = loop();
  std::shared_ptr<foundation::Clock> clock = target.sharedClock();
  if (_attachedLoop == &target && _attachedClock.lock() == clock) return;
  _attachedLoop = &target;
  _attachedClock = clock;
  _socketWatches.clear();
  std::weak_ptr<SessionCore> weak = weak_from_this();
  _timerWatch = foundation::IoWatch::watch(
      _timerFd, foundation::IoWatch::Readable,
      [weak](int) {
        if (auto self = weak.lock()) self->timerReady();
      },
      _attachedLoop);
  for (const auto& [socket, events] : _socketEvents) _socketWatches[socket] = watchSocket(socket, events);
}

foundation::IoWatch SessionCore::watchSocket(curl_socket_t socket, int events) {
  std::weak_ptr<SessionCore> weak = weak_from_this();
  return foundation::IoWatch::watch(
      socket, events,
      [weak, socket](int ready) {
        if (auto self = weak.lock()) self->socketReady(socket, ready);
      },
      _attachedLoop);
}

void SessionCore::driveTimeouts() {
  int running = 0;
  for (int rounds = 0; _timeoutDue && rounds < 16; ++rounds) {
    _timeoutDue = false;
    curl_multi_socket_action(_multi, CURL_SOCKET_TIMEOUT, 0, &running);
  }
  if (_timeoutDue) postAfterAction();  // more next turn
}

void SessionCore::socketReady(curl_socket_t socket, int events) {
  int mask = 0;
  if (events & foundation::IoWatch::Readable) mask |= CURL_CSELECT_IN;
  if (events & foundation::IoWatch::Writable) mask |= CURL_CSELECT_OUT;
  if (events & foundation::IoWatch::Error) mask |= CURL_CSELECT_ERR;
  _actionTime = now();
  int running = 0;
  curl_multi_socket_action(_multi, socket, mask, &running);
  afterAction();
}

void SessionCore::timerReady() {
  std::uint64_t expirations = 0;
  while (::read(_timerFd, &expirations, sizeof expirations) > 0) {
  }
  _timerArmed = false;
  _actionTime = now();
  int running = 0;
  curl_multi_socket_action(_multi, CURL_SOCKET_TIMEOUT, 0, &running);
  afterAction();
}

void SessionCore::postAfterAction() {
  if (_afterActionPosted) return;
  _afterActionPosted = true;
  std::weak_ptr<SessionCore> weak = weak_from_this();
  loop().post([weak] {
    if (auto self = weak.lock()) {
      self->_afterActionPosted = false;
      self->afterAction();
    }
  });
}

void SessionCore::collectFinished() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto it = _running.find(message->easy_handle);
    if (it != _running.end()) _finished.emplace_back(it->second, message->data.result);
  }
}

void SessionCore::afterAction() {
  auto protector = shared_from_this();
  _actionTime = now();
  // Completions may start transfers and ending a transfer may leave libcurl
  // with timeouts due: a few rounds settle both.
  for (int rounds = 0; rounds < 4; ++rounds) {
    driveTimeouts();
    collectFinished();
    if (_finished.empty() && _dirty.empty()) break;
    auto done = std::move(_finished);
    _finished.clear();
    // Progress first, so the last counts arrive before the completion.
    auto dirty = std::move(_dirty);
    _dirty.clear();
    for (const auto& task : dirty) {
      task->_progressDirty = false;
      if (task->_state == Task::State::Running) task->didProgress();
    }
    for (auto& [task, code] : done) {
      if (task->_transfer) transferEnded(*task, code);
    }
  }
  if (_timeoutDue || !_finished.empty()) postAfterAction();
}

}  // namespace net
