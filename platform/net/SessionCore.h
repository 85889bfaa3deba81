// The engine under an HttpSession: one libcurl multi handle driven by the run
// loop. libcurl's sockets become IoWatches and its timer a timerfd watched
// the same way, so no thread runs per request and every callback happens on
// the loop. Internal to the net library.
//
// The loop is the one given at creation, else the main loop of the moment:
// when a transfer starts and the main loop is not the one the watches were
// made on (a test replaced it), they are made again, so a shared session
// outlives the loops of many tests.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/net/CurlSupport.h"
#include "platform/net/HeaderFields.h"
#include "platform/net/ParsedUrl.h"
#include "platform/net/SessionConfiguration.h"

namespace net {

class CookieStorage;
class Task;

// What a task asks of the transfer about to start.
struct TransferOptions {
  const std::string* bodyBytes = nullptr;
  std::FILE* bodyFile = nullptr;
  std::uint64_t bodySize = 0;
  CurlSupport::Encoding encoding = CurlSupport::Encoding::Any;
  HeaderFields extraHeaders;
};

// The libcurl state of one transfer. Its easy handle carries the session's
// options and callbacks; the session keeps finished transfers and sends
// later requests with them, so a handle is set up once, not per request.
struct TaskTransfer {
  // Declared before the handle, which may use it until it is cleaned up.
  ParsedUrl parsedUrl;
  CurlSupport::Easy easy;
  Task* task = nullptr;  // while running
  CurlSupport::List headerList;
  CurlSupport::Body body;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // The handle holds nothing of its last request that the next one would
  // have to undo (CurlSupport::isPlainGet).
  bool plainGet = true;
  // The encodings the handle was last set to ask for, if any.
  std::optional<CurlSupport::Encoding> encoding;
  // headerList holds only the session's own lines (a GET without fields
  // of its own) and the handle still sends it.
  bool sessionHeaderList = false;
  double startedAt = 0;
  double lastActivity = 0;
  double idleLimit = 60;
  double resourceLimit = 0;

  // When the transfer times out unless it makes progress first.
  double deadline() const;
};

class SessionCore : public std::enable_shared_from_this<SessionCore> {
 public:
  SessionCore(SessionConfiguration configuration, foundation::RunLoop* loop);
  ~SessionCore();
  SessionCore(const SessionCore&) = delete;
  SessionCore& operator=(const SessionCore&) = delete;

  const SessionConfiguration& configuration() const { return _configuration; }
  foundation::RunLoop& loop() const;
  double now() const;
  double attachedNow() const;
  // True on a thread other than the loop's: calls then hop over with a post.
  bool offLoopThread() const;
  // Runs a task on a later turn of the loop; thread safe.
  void post(std::function<void()> task);
  std::uint64_t nextIdentifier() { return ++_lastIdentifier; }

  // The session keeps its tasks until they complete, as callers often keep
  // none of them (suspending every download goes through tasks()).
  void registerTask(const std::shared_ptr<Task>& task);
  std::vector<std::shared_ptr<Task>> liveTasks();

  // Begins a transfer of the task's current request; false when libcurl
  // refused it.
  bool start(Task& task);
  // Ends the task's transfer without a word to the task.
  void stop(Task& task);

  // The session is gone: every task is detached and nothing starts again.
  void invalidate();
  bool invalidated() const { return _invalidated; }

 private:
  static int onSocket(CURL* easy, curl_socket_t socket, int what, void* user, void* socketData);
  static int onTimer(CURLM* multi, long timeoutMs, void* user);
  static size_t onHeader(char* data, size_t size, size_t count, void* user);
  static size_t onWrite(char* data, size_t size, size_t count, void* user);
  static int onProgress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow,
                        curl_off_t uploadTotal, curl_off_t uploadNow);

  // Finished transfers kept for later requests (a handle is about 8 KB):
  // as many as a burst of picture downloads runs at once, and a few once
  // the session has been quiet for a time-out.
  static constexpr std::size_t kKeptTransfers = 128;
  static constexpr std::size_t kKeptWhenQuiet = 8;
  // Watches of sockets libcurl let go of, kept paused for their next use.
  static constexpr std::size_t kPausedWatches = 16;

  // A transfer with a handle set up for this session: a kept one, else new.
  std::unique_ptr<TaskTransfer> takeTransfer();
  void setUpHandle(TaskTransfer& transfer);
  // Keeps a finished transfer for a later request, up to kKeptTransfers.
  void keepTransfer(std::unique_ptr<TaskTransfer> transfer);

  // Watches on the loop of the moment (made again when the main loop changed).
  void attachToLoop();
  foundation::IoWatch watchSocket(curl_socket_t socket, int events);
  // Brings the watches in line with what libcurl asked for in its calls.
  void syncSocketWatches();
  void socketReady(curl_socket_t socket, int events);
  // What libcurl asked of the socket; null when it watches nothing there.
  const int* wantedEvents(curl_socket_t socket) const;
  void timerReady();
  // Runs libcurl's due timeouts while it asks for "now".
  void driveTimeouts();
  // Takes libcurl's finished transfers into _finished.
  void collectFinished();
  // Finished transfers and progress, then the completions; from the loop only.
  void afterAction();
  void postAfterAction();
  // The same, once attached to the loop of the moment.
  void armAfterAction();
  void markProgress(Task& task);
  // One timer watches every transfer: it is due at the earliest deadline and
  // only moved when a new deadline comes before it. Firing with nothing
  // running, it lets go of the kept transfers beyond kKeptWhenQuiet.
  void armWatchdog(double deadline);
  void armWatchdogForRunning();
  void watchdogFired();
  // Takes the transfer out of libcurl and keeps it for a later request;
  // one that did not end well is set back to the defaults before that.
  void removeTransfer(Task& task, bool endedWell = false);
  void transferEnded(Task& task, CURLcode code);

  SessionConfiguration _configuration;
  // The jar the handles share: it must outlive every handle kept here, also
  // when a session lives in a static that ends after the shared jar's.
  std::shared_ptr<CookieStorage> _cookieStorage;
  foundation::RunLoop* _fixedLoop = nullptr;
  foundation::RunLoop* _attachedLoop = nullptr;
  std::weak_ptr<foundation::Clock> _attachedClock;
  const foundation::Clock* _attachedClockAddress = nullptr;
  CURLM* _multi = nullptr;
  int _timerFd = -1;
  foundation::IoWatch _timerWatch;
  // libcurl's timer: "now" is run right after the libcurl call that asked
  // for it, later times go through the timerfd, which is only moved earlier
  // (an early wake-up is harmless, and re-arming costs a system call).
  bool _timeoutDue = false;
  bool _timerArmed = false;
  double _timerDeadline = 0;  // monotonic seconds
  bool _afterActionPosted = false;
  foundation::Timer _afterActionTimer;
  // The loop clock read once per call into libcurl, for the activity times
  // its callbacks record.
  double _actionTime = 0;
  // The events libcurl asked for, per socket: a short list that keeps its
  // room (a map would make a node each time a kept-alive connection's
  // socket is taken up again, that is for most requests).
  std::vector<std::pair<curl_socket_t, int>> _socketEvents;
  std::map<curl_socket_t, foundation::IoWatch> _socketWatches;
  std::vector<curl_socket_t> _changedSockets;
  std::vector<std::shared_ptr<Task>> _running;
  std::vector<std::pair<std::shared_ptr<Task>, CURLcode>> _finished;
  std::vector<std::shared_ptr<Task>> _tasks;
  std::vector<std::shared_ptr<Task>> _dirty;
  // Emptied lists kept for their room, so the lists above do not allocate
  // for every transfer (see takeItems in the source).
  std::vector<std::pair<std::shared_ptr<Task>, CURLcode>> _spareFinished;
  std::vector<std::shared_ptr<Task>> _spareDirty;
  std::vector<std::unique_ptr<TaskTransfer>> _keptTransfers;
  foundation::Timer _watchdog;
  double _watchdogDeadline = 0;
  std::uint64_t _lastIdentifier = 0;
  bool _invalidated = false;
  bool _destroying = false;
};

}  // namespace net
