// An HTTP client session over libcurl, driven by a run loop.
//
// All transfers of a session share one connection pool and run on its loop
// (the main loop unless another is given); their completions and progress
// callbacks run there too, through the configuration's executor when it has
// one. Tasks are made suspended; the shorthand calls (get, post,
// postMultipart) start theirs at once.
//
// Destroying the session detaches its tasks: running transfers stop and no
// callback of theirs runs any more.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/net/DataTask.h"
#include "platform/net/DownloadTask.h"
#include "platform/net/SessionConfiguration.h"
#include "platform/net/UploadTask.h"

namespace foundation {
class RunLoop;
}

namespace net {

class MultipartFormData;
class SessionCore;

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  static std::shared_ptr<HttpSession> create(SessionConfiguration configuration = {},
                                             foundation::RunLoop* loop = nullptr);
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  const SessionConfiguration& configuration() const;

  std::shared_ptr<DataTask> dataTask(Request request, DataTask::Completion completion);
  std::shared_ptr<UploadTask> uploadTask(Request request, std::string body, UploadTask::Progress progress,
                                         DataTask::Completion completion);
  std::shared_ptr<UploadTask> uploadTaskFromFile(Request request, std::filesystem::path file,
                                                 UploadTask::Progress progress, DataTask::Completion completion);
  std::shared_ptr<DownloadTask> downloadTask(Request request, DownloadTask::Progress progress,
                                             DownloadTask::Destination destination,
                                             DownloadTask::Completion completion);
  // Continues a failed or cancelled download from its resume data. Data
  // that is not resume data gives a task that fails with BadURL.
  std::shared_ptr<DownloadTask> downloadTaskWithResumeData(const std::string& resumeData,
                                                           DownloadTask::Progress progress,
                                                           DownloadTask::Destination destination,
                                                           DownloadTask::Completion completion);

  // GET with the parameters in the query (see QueryEncoding). Started.
  std::shared_ptr<DataTask> get(const std::string& url, const foundation::Value& parameters,
                                DataTask::Completion completion);
  // POST of the parameters as a multipart form; with no parameters the POST
  // has no body and no content type. Started.
  std::shared_ptr<DataTask> post(const std::string& url, const foundation::Value& parameters,
                                 DataTask::Completion completion);
  // POST of the parameters as a multipart form, then the parts the body
  // callback appends (files), with upload progress. Started.
  std::shared_ptr<UploadTask> postMultipart(const std::string& url, const foundation::Value& parameters,
                                            const std::function<void(MultipartFormData&)>& constructingBody,
                                            UploadTask::Progress progress, DataTask::Completion completion);

  // Tasks not completed yet, oldest first.
  std::vector<std::shared_ptr<Task>> tasks() const;
  std::vector<std::shared_ptr<DownloadTask>> downloadTasks() const;
  // Every task not completed yet completes with Cancelled.
  void cancelAllTasks();
  // Stops every running download without completing it (resume() goes on).
  void suspendAllDownloadTasks();

 private:
  HttpSession(SessionConfiguration configuration, foundation::RunLoop* loop);
  // Makes a task (one allocation with its reference count) and keeps it.
  template <typename T, typename... Args>
  std::shared_ptr<T> adopt(Args&&... args);

  std::shared_ptr<SessionCore> _core;
};

}  // namespace net
