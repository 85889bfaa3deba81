// One transfer of an HttpSession. Tasks start suspended: resume() sends them.
//
// Everything about a task happens on its session's run loop (the main loop by
// default): callbacks, state changes and the byte counts. cancel(), suspend()
// and resume() may be called from another thread when the session runs on
// the main loop; they then take effect on a later turn of it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "platform/net/NetError.h"
#include "platform/net/Request.h"
#include "platform/net/Response.h"

namespace net {

class SessionCore;
struct SessionConfiguration;
struct TaskTransfer;
struct TransferOptions;

class Task : public std::enable_shared_from_this<Task> {
 public:
  enum class State { Suspended, Running, Canceling, Completed };
  enum class Kind { Data, Upload, Download };

  virtual ~Task();
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  std::uint64_t taskIdentifier() const { return _identifier; }
  Kind kind() const { return _kind; }
  const Request& originalRequest() const { return _originalRequest; }
  // The request as last sent (with the validators or range it added).
  const Request& currentRequest() const { return _updatedRequest ? *_updatedRequest : _originalRequest; }
  // Empty until the reply's header fields arrived.
  const Response& response() const { return _lentResponse ? *_lentResponse : _response; }
  State state() const { return _state; }
  // Body bytes of the current transfer; -1 when the length is unknown.
  std::int64_t countOfBytesReceived() const { return _bytesReceived; }
  std::int64_t countOfBytesExpectedToReceive() const { return _bytesExpectedToReceive; }
  std::int64_t countOfBytesSent() const { return _bytesSent; }
  std::int64_t countOfBytesExpectedToSend() const { return _bytesExpectedToSend; }
  // Set when the task completed with an error.
  const std::optional<NetError>& error() const { return _error; }

  // Sends a suspended task. A suspended download goes on from its partial
  // file; other tasks start over.
  void resume();
  // Stops the transfer without completing the task.
  void suspend();
  // Completes the task with a Cancelled error on a later turn of the loop.
  // Nothing happens once the task completed.
  void cancel();

 protected:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

  Task(Kind kind, std::shared_ptr<SessionCore> core, Request request);

  // Before a transfer starts; false when the task answered by itself (a
  // stored reply) and needs no transfer.
  virtual bool willStart() { return true; }
  // The body, byte range and encoding of the transfer about to start.
  virtual void prepareTransfer(TransferOptions& options);
  // Body bytes as they arrive; false stops the transfer with a write error.
  virtual bool didReceive(const char* bytes, std::size_t size) = 0;
  // The transfer ended (error unset: a reply arrived, whatever its status),
  // or the task was cancelled or timed out.
  virtual void didFinish(std::optional<NetError> error) = 0;
  // The counts changed; at most once per turn of the loop.
  virtual void didProgress() {}
  // The transfer stopped for suspend().
  virtual void didSuspend() {}
  // The session went away: drop callbacks and files, nothing more will run.
  virtual void didDetach() {}

  // Marks the task completed with the error and runs the callback through
  // the session's executor.
  void complete(std::optional<NetError> error, std::function<void()> callback);
  // Runs a callback (progress) through the session's executor.
  void deliver(std::function<void()> callback);
  // Starts a new transfer of the current request from inside didFinish().
  void restartTransfer();
  // Finishes on a later turn without a transfer (stored replies).
  void finishLater(std::optional<NetError> error);

  const SessionConfiguration& configuration() const;
  // The session loop's clock.
  double now() const;
  // The current request to change, a copy of the original made on first use.
  Request& currentRequestForUpdate();
  // The current request becomes the original again.
  void resetCurrentRequest() { _updatedRequest.reset(); }
  void setResponse(Response response) { _response = std::move(response); }
  void setReceivedCounts(std::int64_t received, std::int64_t expected) {
    _bytesReceived = received;
    _bytesExpectedToReceive = expected;
  }

  // Moves the response into a reply while the reply is delivered, which
  // spares a copy: response() reads it there meanwhile, and it comes back
  // when the loan ends. The reply must stay where it is until then.
  class ResponseLoan {
   public:
    ResponseLoan(Task& task, Response& borrower);
    ~ResponseLoan();
    ResponseLoan(const ResponseLoan&) = delete;
    ResponseLoan& operator=(const ResponseLoan&) = delete;

   private:
    Task& _task;
    Response& _borrower;
  };

 private:
  friend class SessionCore;
  friend class HttpSession;

  void startTransfer();
  void detach();

  Kind _kind;
  std::uint64_t _identifier;
  std::shared_ptr<SessionCore> _core;
  Request _originalRequest;
  // Set once the current request differs from the original.
  std::optional<Request> _updatedRequest;
  Response _response;
  const Response* _lentResponse = nullptr;  // while a ResponseLoan holds it
  State _state = State::Suspended;
  std::optional<NetError> _error;
  std::int64_t _bytesReceived = 0;
  std::int64_t _bytesExpectedToReceive = -1;
  std::int64_t _bytesSent = 0;
  std::int64_t _bytesExpectedToSend = 0;
  bool _progressDirty = false;
  std::unique_ptr<TaskTransfer> _transfer;
};

}  // namespace net
