// A task that writes the reply body to a temporary file.
//
// Progress reports the bytes in the file and the whole length expected. When
// the reply is complete and accepted (status only), the destination callback
// names where the file goes; the task moves it there (replacing a file
// already there, creating missing folders), then completes with that path.
// Without a destination the file is deleted after the completion.
//
// A download that fails after some bytes carries resume data in its error
// (NetError::resumeData); HttpSession::downloadTaskWithResumeData() continues
// it with a Range request. A 416 answer, or a server that sends the whole
// file again, restarts it from the first byte. A suspended download continues
// the same way when resumed.
//
// The temporary file is "download-<id>.part" while the download runs. When
// resume data is handed out, the file becomes "download-<id>.resume": such a
// file outlives the task until a resumed task finishes with it, the holder of
// the resume data lets go of it (discardResumeData), or
// Sandbox::removeStaleFiles() at start finds nothing can resume it any more.
// A ".part" file found at start belongs to a download that ended with its
// process, which nothing can resume: the sweep removes it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/net/Task.h"

namespace net {

class DownloadTask : public Task {
 public:
  using Progress = std::function<void(std::int64_t written, std::int64_t expected)>;
  using Destination =
      std::function<std::filesystem::path(const std::filesystem::path& temporaryFile, const Response& response)>;
  using Completion = std::function<void(const Response& response, const std::filesystem::path& file,
                                        const std::optional<NetError>& error)>;

  ~DownloadTask() override;

  // Cancels, keeping the partial file; the callback receives the resume data
  // ("" when nothing arrived yet) on a later turn, before the completion.
  void cancelByProducingResumeData(std::function<void(const std::string& resumeData)> callback);

  // Removes the partial file that resume data names (only a download's file
  // in the temporary folder; empty: the sandbox's tmp). For a holder of
  // resume data that will not resume it. True when a file went.
  static bool discardResumeData(const std::string& resumeData, const std::filesystem::path& temporaryDirectory = {});
  // The name of the partial file that resume data names; "" for data that
  // names none of a download's files.
  static std::string partialFileName(const std::string& resumeData);

  const std::filesystem::path& temporaryFile() const { return _temporaryFile; }
  std::int64_t bytesWritten() const { return _written; }

 protected:
  friend class HttpSession;
  DownloadTask(std::shared_ptr<SessionCore> core, Request request, Progress progress, Destination destination,
               Completion completion);

  void prepareTransfer(TransferOptions& options) override;
  bool didReceive(const char* bytes, std::size_t size) override;
  void didFinish(std::optional<NetError> error) override;
  void didProgress() override;
  void didSuspend() override;
  void didDetach() override;

 private:
  // A task that continues from the partial file named by resume data; a
  // fresh download of its URL when the file is gone, nullptr for data that
  // is not resume data.
  static std::shared_ptr<DownloadTask> fromResumeData(std::shared_ptr<SessionCore> core,
                                                      const std::string& resumeData, Progress progress,
                                                      Destination destination, Completion completion);
  std::string resumeData() const;
  // Gives a partial file about to be named in resume data the resumable name.
  void markResumable();
  bool openForBody();
  void deletePartialFile();
  std::int64_t expectedTotal() const;

  Progress _progress;
  Destination _destination;
  Completion _completion;
  std::filesystem::path _temporaryFile;
  OpenFile _file;
  std::int64_t _written = 0;       // bytes in the file
  std::int64_t _rangeStart = 0;    // the offset this transfer asked for
  bool _bodyStarted = false;       // the file is open for this transfer's body
  bool _discardBody = false;       // a body not worth keeping (416, errors)
  bool _restarted = false;         // restarted once from the first byte already
  bool _rangeMismatch = false;     // a 206 that does not start where asked
  std::string _validator;          // ETag, else Last-Modified, for If-Range
  bool _keepFileOnCancel = false;
  std::function<void(const std::string&)> _resumeDataCallback;
};

}  // namespace net
