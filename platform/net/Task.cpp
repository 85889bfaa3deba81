/*
 * Drives a task through its states and leaves the transfer itself to the SessionCore it shares
 * with the session. Control calls from another thread post themselves to the loop, so state
 * changes there only. Subclasses hook in through willStart() and didFinish(), and complete()
 * records the outcome before the callback runs.
 */
#include "platform/net/Task.h"

#include "platform/net/SessionCore.h"

namespace net {

Task::Task(Kind kind, std::shared_ptr<SessionCore> core, Request request)
    : _kind(kind),
      _identifier(core->nextIdentifier()),
      _core(std::move(core)),
      _originalRequest(std::move(request)) {}

Task::~Task() = default;

void Task::prepareTransfer(TransferOptions& options) {
  const Request& request = currentRequest();
  if (!request.body.empty()) {
    options.bodyBytes = &request.body;
    options.bodySize = request.body.size();
  }
}

void Task::resume() {
  if (_core->offLoopThread()) {
    _core->post([self = shared_from_this()] { self->resume(); });
    return;
  }
  if (_state != State::Suspended || _core->invalidated()) return;
  // Set before willStart(), and kept when that returns false: the task then counts as Running
  // until it finishes by itself.
  _state = State::Running;
  if (!willStart()) return;
  startTransfer();
}

void Task::startTransfer() {
  if (!_core->start(*this)) {
    didFinish(NetError(NetErrorCode::Unknown, currentRequest().url, "the transfer could not start"));
  }
}

void Task::restartTransfer() {
  // A task that is being cancelled or has completed is not sent again.
  if (_state == State::Running) startTransfer();
}

void Task::suspend() {
  if (_core->offLoopThread()) {
    _core->post([self = shared_from_this()] { self->suspend(); });
    return;
  }
  if (_state != State::Running) return;
  _core->stop(*this);
  _state = State::Suspended;
  didSuspend();
}

void Task::cancel() {
  if (_core->offLoopThread()) {
    _core->post([self = shared_from_this()] { self->cancel(); });
    return;
  }
  if (_state == State::Completed || _state == State::Canceling) return;
  // Set before the posted finish runs, so a second cancel() or a resume() in between does nothing.
  _state = State::Canceling;
  _core->stop(*this);
  finishLater(NetError(NetErrorCode::Cancelled, currentRequest().url));
}

void Task::finishLater(std::optional<NetError> error) {
  _core->post([self = shared_from_this(), error = std::move(error)]() mutable {
    // Checked when the post runs, as the task may have completed or the session ended since it was
    // queued.
    if (self->_state == State::Completed || self->_core->invalidated()) return;
    self->didFinish(std::move(error));
  });
}

void Task::complete(std::optional<NetError> error, std::function<void()> callback) {
  _state = State::Completed;
  _error = std::move(error);
  deliver(std::move(callback));
}

void Task::deliver(std::function<void()> callback) {
  if (!callback) return;
  const auto& executor = _core->configuration().callbackExecutor;
  if (executor) {
    executor(std::move(callback));
  } else {
    // Without an executor the callback runs before deliver() returns.
    callback();
  }
}

void Task::detach() {
  _core->stop(*this);
  _state = State::Completed;
  didDetach();
}

Request& Task::currentRequestForUpdate() {
  if (!_updatedRequest) _updatedRequest = _originalRequest;
  return *_updatedRequest;
}

// One loan at a time: a second would take the emptied _response.
Task::ResponseLoan::ResponseLoan(Task& task, Response& borrower) : _task(task), _borrower(borrower) {
  _borrower = std::move(_task._response);
  _task._lentResponse = &_borrower;
}

Task::ResponseLoan::~ResponseLoan() {
  _task._response = std::move(_borrower);
  _task._lentResponse = nullptr;
}

const SessionConfiguration& Task::configuration() const { return _core->configuration(); }

double Task::now() const { return _core->now(); }

}  // namespace net
