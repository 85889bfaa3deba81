// The app's thin engine over an HTTP session: a 15-second time-out, the app's
// User-Agent, replies handed over as raw bytes, and only "text/html" and
// JSON bodies accepted (an empty body passes whatever its type; a status
// outside 200-299 fails). It decides nothing about replies, but for identical
// GETs under way at once, where the newest reply answers them all
// (IdenticalGetReplies).
//
// The session is made on first use. cancelAllDownloadTask() suspends the
// session's downloads and drops the session; the next call makes a new one
// with a User-Agent built then. Transfers of the dropped session that are not
// downloads still run to their end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/net/DownloadTask.h"
#include "platform/net/Forward.h"

class IdenticalGetReplies;

class KPHTTPEngine : public std::enable_shared_from_this<KPHTTPEngine> {
 public:
  using Success = std::function<void(const std::shared_ptr<net::Task>& task, const std::string& data)>;
  using Failure = std::function<void(const std::shared_ptr<net::Task>& task, const net::NetError& error)>;
  using BodyBlock = std::function<void(net::MultipartFormData& formData)>;
  using Progress = std::function<void(std::int64_t completed, std::int64_t total)>;

  static constexpr double kTimeoutInterval = 15.0;
  // What the API servers' replies may be labelled: "text/html" and the JSON
  // types ("application/json", "text/json", any "+json"), with or without a
  // charset. A JSON reply is a reply, with its code and msg.
  static std::set<std::string> acceptableContentTypes();

  static std::shared_ptr<KPHTTPEngine> create();
  ~KPHTTPEngine();
  KPHTTPEngine(const KPHTTPEngine&) = delete;
  KPHTTPEngine& operator=(const KPHTTPEngine&) = delete;

  const std::shared_ptr<net::HttpSession>& session();

  // Parameters in the query. Started.
  std::shared_ptr<net::DataTask> GET(const std::string& url, const foundation::Value& parameters, Success success,
                                     Failure failure);
  // Parameters as a multipart form.
  void POST(const std::string& url, const foundation::Value& parameters, Success success, Failure failure);
  // As POST, with the body block's parts after the parameters and upload progress.
  void POST(const std::string& url, const foundation::Value& parameters, BodyBlock constructingBody,
            Progress progress, Success success, Failure failure);
  // Started at once.
  std::shared_ptr<net::DownloadTask> downloadTaskWithRequest(const net::Request& request,
                                                             net::DownloadTask::Progress progress,
                                                             net::DownloadTask::Destination destination,
                                                             net::DownloadTask::Completion completion);

  // Connections per host of the sessions made from now on.
  void setMaximumConcurrentCount(std::uint64_t count);
  // Drops the callbacks waiting to be delivered; transfers in flight go on
  // and report as usual.
  void cancelAllOperations();
  void cancelAllDownloadTask();

 private:
  KPHTTPEngine();
  net::SessionConfiguration configuration();
  void pruneRetiredSessions();
  template <typename TaskType>
  std::function<void(const net::Reply&)> completion(std::shared_ptr<std::weak_ptr<TaskType>> task, Success success,
                                                    Failure failure);

  std::shared_ptr<net::HttpSession> _session;
  std::vector<std::shared_ptr<net::HttpSession>> _retiredSessions;
  std::uint64_t _maximumConcurrentCount = 0;
  std::shared_ptr<std::uint64_t> _deliveryGeneration = std::make_shared<std::uint64_t>(0);
  std::shared_ptr<IdenticalGetReplies> _identicalGets;
};
