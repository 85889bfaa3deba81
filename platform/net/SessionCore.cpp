#include "platform/net/SessionCore.h"

#include <algorithm>
#include <ctime>

#include <sys/timerfd.h>
#include <unistd.h>

#include "platform/net/CookieStorage.h"
#include "platform/net/Task.h"
#include "platform/net/TransfersInFlight.h"

namespace net {

namespace {

// Takes the items of a work list, which gets the room of the spare list;
// giveBackRoom() keeps the taken list's room as the spare once it is done
// with. A nested call (a completion that runs the loop) finds the spare
// empty and simply lets its list grow anew.
template <typename T>
std::vector<T> takeItems(std::vector<T>& list, std::vector<T>& spare) {
  std::vector<T> items = std::move(list);
  list = std::move(spare);
  list.clear();
  spare.clear();
  return items;
}

template <typename T>
void giveBackRoom(std::vector<T>& items, std::vector<T>& spare) {
  items.clear();
  if (items.capacity() > spare.capacity()) spare = std::move(items);
}

double monotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

double TaskTransfer::deadline() const {
  return std::min(lastActivity + idleLimit, startedAt + resourceLimit);
}

SessionCore::SessionCore(SessionConfiguration configuration, foundation::RunLoop* loop)
    : _configuration(std::move(configuration)), _fixedLoop(loop) {
  CurlSupport::ensureGlobalInit();
  if (_configuration.httpShouldSetCookies) {
    _cookieStorage = _configuration.cookieStorage ? _configuration.cookieStorage : CookieStorage::shared();
  }
  _multi = curl_multi_init();
  _timerFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  curl_multi_setopt(_multi, CURLMOPT_SOCKETFUNCTION, &SessionCore::onSocket);
  curl_multi_setopt(_multi, CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(_multi, CURLMOPT_TIMERFUNCTION, &SessionCore::onTimer);
  curl_multi_setopt(_multi, CURLMOPT_TIMERDATA, this);
  curl_multi_setopt(_multi, CURLMOPT_PIPELINING,
                    _configuration.httpShouldUsePipelining ? CURLPIPE_MULTIPLEX : CURLPIPE_NOTHING);
  const int perHost = _configuration.httpMaximumConnectionsPerHost;
  if (perHost > 0) curl_multi_setopt(_multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(perHost));
  // By default libcurl keeps four idle connections per transfer in the
  // multi handle, so connections close as a burst of transfers winds down
  // and the next burst opens them again. Keep a few hosts' worth.
  curl_multi_setopt(_multi, CURLMOPT_MAXCONNECTS, static_cast<long>(std::max(16, 4 * perHost)));
}

SessionCore::~SessionCore() {
  _destroying = true;
  for (const auto& task : _running) {
    if (task->_transfer) curl_multi_remove_handle(_multi, task->_transfer->easy.get());
  }
  detail::addTransfersInFlight(-static_cast<int>(_running.size()));
  _running.clear();
  _finished.clear();
  _dirty.clear();
  _keptTransfers.clear();
  _socketWatches.clear();
  _afterActionTimer = foundation::Timer();
  _watchdog = foundation::Timer();
  _timerWatch = foundation::IoWatch();
  curl_multi_cleanup(_multi);
  if (_timerFd >= 0) ::close(_timerFd);
}

foundation::RunLoop& SessionCore::loop() const {
  return _fixedLoop ? *_fixedLoop : foundation::RunLoop::main();
}

double SessionCore::now() const { return loop().now(); }

// The loop's callbacks (sockets, timers) run on the attached loop: its clock
// is read without looking the main loop up.
double SessionCore::attachedNow() const { return _attachedLoop ? _attachedLoop->now() : now(); }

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
  // Tasks hold their core: any left in the lists of work still to be done
  // (progress not yet reported, a completed task among them) would keep the
  // core and themselves alive for good.
  _dirty.clear();
  _finished.clear();
  const auto running = std::move(_running);
  _running.clear();
  detail::addTransfersInFlight(-static_cast<int>(running.size()));
  for (const auto& task : running) {
    if (task->_transfer) removeTransfer(*task);
  }
}

// --- Transfers ------------------------------------------------------------------

std::unique_ptr<TaskTransfer> SessionCore::takeTransfer() {
  if (!_keptTransfers.empty()) {
    std::unique_ptr<TaskTransfer> transfer = std::move(_keptTransfers.back());
    _keptTransfers.pop_back();
    if (!transfer->plainGet) {
      CurlSupport::resetHandle(transfer->easy.get());
      setUpHandle(*transfer);
    }
    return transfer;
  }
  auto transfer = std::make_unique<TaskTransfer>();
  transfer->easy.reset(curl_easy_init());
  if (!transfer->easy) return nullptr;
  setUpHandle(*transfer);
  return transfer;
}

void SessionCore::setUpHandle(TaskTransfer& transfer) {
  CURL* easy = transfer.easy.get();
  CurlSupport::applySessionOptions(easy, _configuration);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &SessionCore::onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &SessionCore::onWrite);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &SessionCore::onProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
  transfer.plainGet = true;
  transfer.encoding.reset();
  transfer.sessionHeaderList = false;
}

void SessionCore::keepTransfer(std::unique_ptr<TaskTransfer> transfer) {
  if (_invalidated || _keptTransfers.size() >= kKeptTransfers) return;
  transfer->body = CurlSupport::Body();
  _keptTransfers.push_back(std::move(transfer));
}

bool SessionCore::start(Task& task) {
  if (_invalidated) return false;
  attachToLoop();
  std::unique_ptr<TaskTransfer> transfer = takeTransfer();
  if (!transfer) return false;
  CURL* easy = transfer->easy.get();

  TransferOptions options;
  task.prepareTransfer(options);
  transfer->body.bytes = options.bodyBytes;
  transfer->body.file = options.bodyFile;
  transfer->body.size = options.bodySize;
  transfer->body.offset = 0;
  const Request* request = &task.currentRequest();
  Request withExtraHeaders;
  if (!options.extraHeaders.empty()) {
    withExtraHeaders = task.currentRequest();
    withExtraHeaders.headers.merge(options.extraHeaders);
    request = &withExtraHeaders;
  }
  const bool encodingChanged = transfer->encoding != options.encoding;
  if (encodingChanged) {
    CurlSupport::applyEncoding(easy, options.encoding);
    transfer->encoding = options.encoding;
  }
  transfer->plainGet = CurlSupport::isPlainGet(*request, &transfer->body);
  const bool sessionHeadersOnly = transfer->plainGet && request->headers.empty();
  if (sessionHeadersOnly && transfer->sessionHeaderList && !encodingChanged) {
    // The handle still sends the same lines: building the list again would
    // give an equal one.
    CurlSupport::applyMethodAndBody(easy, *request, &transfer->body);
  } else {
    transfer->headerList = CurlSupport::applyRequestOptions(easy, *request, _configuration, &transfer->body,
                                                            options.encoding);
  }
  transfer->sessionHeaderList = sessionHeadersOnly;
  transfer->parsedUrl.applyTo(easy, request->url);
  // Only uploads report progress through libcurl's progress callback;
  // downloads count in the write callback.
  if (transfer->body.present()) curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  transfer->errorBuffer[0] = '\0';
  transfer->task = &task;

  task._response = Response();
  task._bytesReceived = 0;
  task._bytesExpectedToReceive = -1;
  task._bytesSent = 0;
  task._bytesExpectedToSend = static_cast<std::int64_t>(options.bodySize);

  const double now = _attachedLoop->now();  // attached to the loop of the moment above
  _actionTime = now;
  transfer->startedAt = now;
  transfer->lastActivity = now;
  transfer->idleLimit = task.currentRequest().timeoutInterval.value_or(_configuration.timeoutIntervalForRequest);
  transfer->resourceLimit = _configuration.timeoutIntervalForResource;
  const double deadline = transfer->deadline();
  task._transfer = std::move(transfer);

  if (curl_multi_add_handle(_multi, easy) != CURLM_OK) {
    task._transfer.reset();
    return false;
  }
  _running.push_back(task.shared_from_this());
  detail::addTransfersInFlight(1);
  armWatchdog(deadline);
  // Get the connection going now; anything that ends already completes on a
  // later turn, never inside the caller's resume().
  driveTimeouts();
  collectFinished();
  if (!_finished.empty()) armAfterAction();
  return true;
}

void SessionCore::removeTransfer(Task& task, bool endedWell) {
  if (!task._transfer) return;
  std::unique_ptr<TaskTransfer> transfer = std::move(task._transfer);
  CURL* easy = transfer->easy.get();
  curl_multi_remove_handle(_multi, easy);
  syncSocketWatches();
  transfer->task = nullptr;
  if (auto it = std::find_if(_running.begin(), _running.end(), [&](const auto& item) { return item.get() == &task; });
      it != _running.end()) {
    // Order does not matter here: swap in the last one.
    std::swap(*it, _running.back());
    _running.pop_back();
    detail::addTransfersInFlight(-1);
  }
  std::erase_if(_finished, [&](const auto& item) { return item.first.get() == &task; });
  if (!endedWell) transfer->plainGet = false;
  keepTransfer(std::move(transfer));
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
    error = CurlSupport::error(code, task.currentRequest().url,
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
  removeTransfer(task, code == CURLE_OK);
  if (error) error->statusCode = task._response.statusCode;
  task.didFinish(std::move(error));
}

// --- Time-outs --------------------------------------------------------------------

void SessionCore::armWatchdog(double deadline) {
  if (_watchdog.isValid() && _watchdogDeadline <= deadline) return;
  _watchdogDeadline = deadline;
  std::weak_ptr<SessionCore> weak = weak_from_this();
  _watchdog = foundation::Timer::once(
      std::max(0.0, deadline - now()),
      [weak] {
        if (auto self = weak.lock()) self->watchdogFired();
      },
      foundation::RunLoopMode::Common, &loop());
}

void SessionCore::watchdogFired() {
  auto protector = shared_from_this();
  const double now = this->now();
  // Several may time out at once: in the order their deadlines came.
  std::vector<std::pair<double, std::shared_ptr<Task>>> expired;
  for (const auto& task : _running) {
    if (task->_transfer && task->_transfer->deadline() <= now) expired.emplace_back(task->_transfer->deadline(), task);
  }
  std::sort(expired.begin(), expired.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second->_identifier < b.second->_identifier;
  });
  for (const auto& [deadline, task] : expired) {
    if (!task->_transfer) continue;  // an earlier completion stopped it
    removeTransfer(*task);
    NetError error(NetErrorCode::TimedOut, task->currentRequest().url, "no progress within the time-out");
    error.statusCode = task->_response.statusCode;
    task->didFinish(std::move(error));
  }
  if (_running.empty() && _keptTransfers.size() > kKeptWhenQuiet) _keptTransfers.resize(kKeptWhenQuiet);
  armWatchdogForRunning();
}

void SessionCore::armWatchdogForRunning() {
  double next = 0;
  bool any = false;
  for (const auto& task : _running) {
    if (!task->_transfer) continue;
    const double deadline = task->_transfer->deadline();
    if (!any || deadline < next) next = deadline;
    any = true;
  }
  if (any) armWatchdog(next);
}

// --- libcurl callbacks --------------------------------------------------------------

size_t SessionCore::onHeader(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<TaskTransfer*>(user);
  std::size_t length = size * count;
  if (!transfer.task) return length;
  Task& task = *transfer.task;
  transfer.lastActivity = task._core->_actionTime;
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
  auto& transfer = *static_cast<TaskTransfer*>(user);
  std::size_t length = size * count;
  if (!transfer.task) return 0;
  Task& task = *transfer.task;
  transfer.lastActivity = task._core->_actionTime;
  task._bytesReceived += static_cast<std::int64_t>(length);
  task._core->markProgress(task);
  return task.didReceive(data, length) ? length : 0;
}

int SessionCore::onProgress(void* user, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploadNow) {
  auto& transfer = *static_cast<TaskTransfer*>(user);
  if (!transfer.task) return 0;
  Task& task = *transfer.task;
  if (uploadNow != task._bytesSent) {
    task._bytesSent = uploadNow;
    if (uploadTotal > 0) task._bytesExpectedToSend = uploadTotal;
    transfer.lastActivity = task._core->_actionTime;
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
  // Recorded only: the watches follow once libcurl returns, so a socket it
  // takes up and lets go of within one call (a reply that came at once)
  // costs no watch.
  auto recorded = std::find_if(core._socketEvents.begin(), core._socketEvents.end(),
                               [socket](const auto& item) { return item.first == socket; });
  if (what == CURL_POLL_REMOVE) {
    if (recorded != core._socketEvents.end()) {
      *recorded = core._socketEvents.back();
      core._socketEvents.pop_back();
    }
  } else {
    int events = 0;
    if (what & CURL_POLL_IN) events |= foundation::IoWatch::Readable;
    if (what & CURL_POLL_OUT) events |= foundation::IoWatch::Writable;
    if (recorded != core._socketEvents.end()) {
      recorded->second = events;
    } else {
      core._socketEvents.emplace_back(socket, events);
    }
  }
  if (std::find(core._changedSockets.begin(), core._changedSockets.end(), socket) == core._changedSockets.end()) {
    core._changedSockets.push_back(socket);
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
  // The clock alive at the same address is the same clock (no reference
  // counts touched on this path, taken for every request).
  if (_attachedLoop == &target && _attachedClockAddress == &target.clock() && !_attachedClock.expired()) return;
  _attachedLoop = &target;
  _attachedClock = target.sharedClock();
  _attachedClockAddress = &target.clock();
  _socketWatches.clear();
  _changedSockets.clear();
  // Timers of the old loop never fire: they are made again on this one.
  _watchdog = foundation::Timer();
  const bool afterActionWaiting = _afterActionPosted;
  _afterActionPosted = false;
  std::weak_ptr<SessionCore> weak = weak_from_this();
  _afterActionTimer = foundation::Timer::rearmable(
      [weak] {
        if (auto self = weak.lock()) {
          self->_afterActionPosted = false;
          self->afterAction();
        }
      },
      foundation::RunLoopMode::Common, _attachedLoop);
  _timerWatch = foundation::IoWatch::watch(
      _timerFd, foundation::IoWatch::Readable,
      [weak](int) {
        if (auto self = weak.lock()) self->timerReady();
      },
      _attachedLoop);
  for (const auto& [socket, events] : _socketEvents) _socketWatches[socket] = watchSocket(socket, events);
  armWatchdogForRunning();
  if (afterActionWaiting) postAfterAction();
}

void SessionCore::syncSocketWatches() {
  if (_changedSockets.empty()) return;
  if (!_attachedLoop) {
    _changedSockets.clear();
    return;
  }
  // Nothing below calls into libcurl, so the list stays as it is meanwhile.
  for (curl_socket_t socket : _changedSockets) {
    const int* wanted = wantedEvents(socket);
    auto watch = _socketWatches.find(socket);
    if (!wanted) {
      // Paused, not ended: libcurl lets go of a kept-alive connection's
      // socket after each transfer and takes it up again for the next.
      if (watch != _socketWatches.end()) watch->second.setEvents(0);
    } else if (watch != _socketWatches.end()) {
      watch->second.setEvents(*wanted);
    } else {
      _socketWatches.emplace(socket, watchSocket(socket, *wanted));
    }
  }
  _changedSockets.clear();
  // Sockets closed since leave paused watches behind: drop them once there
  // are more than a few.
  if (_socketWatches.size() > _socketEvents.size() + kPausedWatches) {
    std::erase_if(_socketWatches, [this](const auto& item) { return !wantedEvents(item.first); });
  }
}

const int* SessionCore::wantedEvents(curl_socket_t socket) const {
  for (const auto& [watched, events] : _socketEvents) {
    if (watched == socket) return &events;
  }
  return nullptr;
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
  syncSocketWatches();
  if (_timeoutDue) postAfterAction();  // more next turn
}

void SessionCore::socketReady(curl_socket_t socket, int events) {
  int mask = 0;
  if (events & foundation::IoWatch::Readable) mask |= CURL_CSELECT_IN;
  if (events & foundation::IoWatch::Writable) mask |= CURL_CSELECT_OUT;
  if (events & foundation::IoWatch::Error) mask |= CURL_CSELECT_ERR;
  _actionTime = attachedNow();
  int running = 0;
  curl_multi_socket_action(_multi, socket, mask, &running);
  syncSocketWatches();
  afterAction();
}

void SessionCore::timerReady() {
  std::uint64_t expirations = 0;
  while (::read(_timerFd, &expirations, sizeof expirations) > 0) {
  }
  _timerArmed = false;
  _actionTime = attachedNow();
  int running = 0;
  curl_multi_socket_action(_multi, CURL_SOCKET_TIMEOUT, 0, &running);
  syncSocketWatches();
  afterAction();
}

// A later turn of the loop through a timer due at once, which needs no
// wake-up of the loop as a posted task does; the one timer is armed again
// each time.
void SessionCore::postAfterAction() {
  if (_afterActionPosted) return;
  attachToLoop();
  armAfterAction();
}

void SessionCore::armAfterAction() {
  if (_afterActionPosted) return;
  _afterActionPosted = true;
  _afterActionTimer.fireNow();
}

void SessionCore::collectFinished() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(_running.begin(), _running.end(), [&](const auto& task) {
      return task->_transfer && task->_transfer->easy.get() == message->easy_handle;
    });
    if (it != _running.end()) _finished.emplace_back(*it, message->data.result);
  }
}

void SessionCore::afterAction() {
  auto protector = shared_from_this();
  _actionTime = attachedNow();
  // Completions may start transfers and ending a transfer may leave libcurl
  // with timeouts due: a few rounds settle both.
  for (int rounds = 0; rounds < 4; ++rounds) {
    driveTimeouts();
    collectFinished();
    if (_finished.empty() && _dirty.empty()) break;
    auto done = takeItems(_finished, _spareFinished);
    // Progress first, so the last counts arrive before the completion.
    auto dirty = takeItems(_dirty, _spareDirty);
    for (const auto& task : dirty) {
      task->_progressDirty = false;
      if (task->_state == Task::State::Running) task->didProgress();
    }
    giveBackRoom(dirty, _spareDirty);
    for (auto& [task, code] : done) {
      if (task->_transfer) transferEnded(*task, code);
    }
    giveBackRoom(done, _spareFinished);
  }
  if (_timeoutDue || !_finished.empty()) postAfterAction();
}

}  // namespace net
