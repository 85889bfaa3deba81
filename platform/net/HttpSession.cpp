/*
 * Builds tasks around one SessionCore and registers them with it. The methods named after a task
 * kind return tasks that the caller must resume, while get(), post() and postMultipart() resume
 * theirs before returning. Listing, suspending and cancelling work from the core's liveTasks().
 * The core is shared with the tasks, so it can outlive the session, whose destructor invalidates
 * it.
 */
#include "platform/net/HttpSession.h"

#include "platform/net/MultipartFormData.h"
#include "platform/net/QueryEncoding.h"
#include "platform/net/SessionCore.h"

namespace net {

namespace {

// The task classes open their constructors only to the session; make_shared
// reaches them through this final class.
template <typename T>
struct Adopted final : T {
  template <typename... Args>
  explicit Adopted(Args&&... args) : T(std::forward<Args>(args)...) {}
};

}  // namespace

HttpSession::HttpSession(SessionConfiguration configuration, foundation::RunLoop* loop)
    : _core(std::make_shared<SessionCore>(std::move(configuration), loop)) {}

HttpSession::~HttpSession() { _core->invalidate(); }

std::shared_ptr<HttpSession> HttpSession::create(SessionConfiguration configuration, foundation::RunLoop* loop) {
  return std::shared_ptr<HttpSession>(new HttpSession(std::move(configuration), loop));
}

const SessionConfiguration& HttpSession::configuration() const { return _core->configuration(); }

template <typename T, typename... Args>
std::shared_ptr<T> HttpSession::adopt(Args&&... args) {
  std::shared_ptr<T> task = std::make_shared<Adopted<T>>(std::forward<Args>(args)...);
  // registerTask() takes the shared_ptr, which does not exist while the task's constructor runs,
  // so registration has to follow make_shared.
  _core->registerTask(task);
  return task;
}

std::shared_ptr<DataTask> HttpSession::dataTask(Request request, DataTask::Completion completion) {
  return adopt<DataTask>(Task::Kind::Data, _core, std::move(request), std::move(completion));
}

std::shared_ptr<UploadTask> HttpSession::uploadTask(Request request, std::string body, UploadTask::Progress progress,
                                                    DataTask::Completion completion) {
  return adopt<UploadTask>(_core, std::move(request), std::move(body), std::move(progress), std::move(completion));
}

std::shared_ptr<UploadTask> HttpSession::uploadTaskFromFile(Request request, std::filesystem::path file,
                                                            UploadTask::Progress progress,
                                                            DataTask::Completion completion) {
  return adopt<UploadTask>(_core, std::move(request), std::move(file), std::move(progress), std::move(completion));
}

std::shared_ptr<DownloadTask> HttpSession::downloadTask(Request request, DownloadTask::Progress progress,
                                                        DownloadTask::Destination destination,
                                                        DownloadTask::Completion completion) {
  return adopt<DownloadTask>(_core, std::move(request), std::move(progress), std::move(destination),
                             std::move(completion));
}

std::shared_ptr<DownloadTask> HttpSession::downloadTaskWithResumeData(const std::string& resumeData,
                                                                      DownloadTask::Progress progress,
                                                                      DownloadTask::Destination destination,
                                                                      DownloadTask::Completion completion) {
  // The callbacks are copied, not moved, because the fallback below still needs them when
  // fromResumeData() returns nullptr.
  auto task = DownloadTask::fromResumeData(_core, resumeData, progress, destination, completion);
  if (!task) {
    // Nothing to continue: a task without a URL, which fails when resumed.
    return adopt<DownloadTask>(_core, Request(""), std::move(progress), std::move(destination),
                               std::move(completion));
  }
  // fromResumeData() makes the task without adopt(), so it is registered here by hand.
  _core->registerTask(task);
  return task;
}

std::shared_ptr<DataTask> HttpSession::get(const std::string& url, const foundation::Value& parameters,
                                           DataTask::Completion completion) {
  // The parameters travel in the query of the URL, so this request is given no body.
  auto task = dataTask(Request(QueryEncoding::appendQuery(url, parameters)), std::move(completion));
  task->resume();
  return task;
}

std::shared_ptr<DataTask> HttpSession::post(const std::string& url, const foundation::Value& parameters,
                                            DataTask::Completion completion) {
  Request request(url, "POST");
  MultipartFormData form;
  form.appendParameters(parameters);
  // Without parameters the POST is given neither body nor Content-Type. Otherwise both must come
  // from the same form, since the boundary in the header has to match the one between the parts.
  if (!form.empty()) {
    request.setHeader("Content-Type", form.contentType());
    request.body = form.body();
  }
  auto task = dataTask(std::move(request), std::move(completion));
  task->resume();
  return task;
}

std::shared_ptr<UploadTask> HttpSession::postMultipart(const std::string& url, const foundation::Value& parameters,
                                                       const std::function<void(MultipartFormData&)>& constructingBody,
                                                       UploadTask::Progress progress,
                                                       DataTask::Completion completion) {
  Request request(url, "POST");
  MultipartFormData form;
  form.appendParameters(parameters);
  // Runs at once, before this method returns, so it may use the caller's locals by reference. What
  // it appends comes after the parameters.
  if (constructingBody) constructingBody(form);
  std::string body;
  if (!form.empty()) {
    request.setHeader("Content-Type", form.contentType());
    body = form.body();
  }
  // Unlike in post(), the body is handed over apart from the request, to an upload task that takes
  // a progress callback.
  auto task = uploadTask(std::move(request), std::move(body), std::move(progress), std::move(completion));
  task->resume();
  return task;
}

std::vector<std::shared_ptr<Task>> HttpSession::tasks() const { return _core->liveTasks(); }

std::vector<std::shared_ptr<DownloadTask>> HttpSession::downloadTasks() const {
  std::vector<std::shared_ptr<DownloadTask>> downloads;
  for (const auto& task : _core->liveTasks()) {
    // The cast is unchecked and rests on kind() alone: a task that reports Kind::Download must be
    // a DownloadTask.
    if (task->kind() == Task::Kind::Download) downloads.push_back(std::static_pointer_cast<DownloadTask>(task));
  }
  return downloads;
}

void HttpSession::suspendAllDownloadTasks() {
  // downloadTasks() returns its own vector of shared_ptrs, so the tasks stay alive and the loop is
  // undisturbed if suspend() changes the core's list. A suspended download keeps its partial file
  // and byte count and can continue with a Range request.
  for (const auto& task : downloadTasks()) task->suspend();
}

void HttpSession::cancelAllTasks() {
  // A plain cancel yields no resume data for a download: its didFinish() deletes the partial file
  // unless cancelByProducingResumeData() came first.
  for (const auto& task : _core->liveTasks()) task->cancel();
}

}  // namespace net
