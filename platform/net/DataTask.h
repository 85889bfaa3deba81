// A task whose reply body is collected in memory and handed over whole.
//
// Its session's cache policy applies to GET requests: a stored reply may
// answer (on a later turn of the loop) without a transfer, a stale one with
// validators is revalidated (a 304 answers with the stored body), and
// accepted replies are stored. The completion receives the reply, with an
// error when the transfer failed or the session's acceptance rule refused it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/net/CachedResponse.h"
#include "platform/net/Reply.h"
#include "platform/net/Task.h"

namespace net {

class DataTask : public Task {
 public:
  using Completion = std::function<void(const Reply& reply)>;
  // Body bytes received so far and expected (-1 when unknown).
  using Progress = std::function<void(std::int64_t received, std::int64_t expected)>;

  // Progress of the reply body, reported on the session's loop.
  void setDownloadProgress(Progress progress) { _downloadProgress = std::move(progress); }

 protected:
  friend class HttpSession;
  DataTask(Kind kind, std::shared_ptr<SessionCore> core, Request request, Completion completion);

  bool willStart() override;
  bool didReceive(const char* bytes, std::size_t size) override;
  void didFinish(std::optional<NetError> error) override;
  void didProgress() override;
  void didSuspend() override;
  void didDetach() override;

  // The acceptance rule of the session applied to a reply.
  std::optional<NetError> refusal(const Response& response, const std::string& data) const;
  // Whether taking `more` bytes would pass the session's length limit.
  bool wouldPassLengthLimit(std::size_t more) const;

 private:
  Completion _completion;
  Progress _downloadProgress;
  std::string _data;
  std::optional<CachedResponse> _cachedAnswer;
  std::optional<CachedResponse> _revalidating;
  bool _askedToRevalidate = false;  // the current request carries validators
  bool _tooLong = false;            // the transfer stopped at the length limit
};

}  // namespace net
