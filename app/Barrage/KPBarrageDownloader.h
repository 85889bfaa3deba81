// Fetches the barrage of one page image ("get_danmu.php?cid=<image>&endid=0"
// under the comic API base) with a session of its own, and keeps the raw
// reply as the page's stored copy once the page image is downloaded. When a
// fetch fails, the stored copy answers instead, as if it were a live reply.
// Handlers run on the main thread, exactly one of them once per fetch.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace net {
class HttpSession;
struct SessionConfiguration;
}  // namespace net

class KPBarrageDownloader {
 public:
  // The parsed reply (null when it is not JSON).
  using SuccessBlock = std::function<void(const foundation::Value& reply)>;
  // A short description of what failed.
  using FailureBlock = std::function<void(const std::string& error)>;

  static KPBarrageDownloader& downloader();
  // Drops the shared session (tests).
  static void resetForTesting();

  static net::SessionConfiguration KPURLSessionConfiguration();

  static void getDanmuByImageID(const std::string& imageID, const std::string& pageIndex, const std::string& bookID,
                                const std::string& chapterID, SuccessBlock successBlock, FailureBlock failureBlock);

  // The request URL of a page image (the id percent-encoded).
  static std::string requestURL(const std::string& imageID);
  // Where the downloaded image of a page lies:
  // "Documents/comic/<book>/<chapter>/<page>&<image>.png" ("<page>.png" when
  // the image id is 0). Every id must be decimal digits, else nullopt.
  // Nothing is created.
  static std::optional<std::filesystem::path> downloadedPagePath(const std::string& pageIndex,
                                                                 const std::string& bookID,
                                                                 const std::string& chapterID,
                                                                 const std::string& imageID);

  // The current status of the network monitor: -1 unknown, 0 unreachable,
  // 1 mobile data, 2 Wi-Fi.
  static int getNetWorkStaus();

 private:
  KPBarrageDownloader() = default;
  net::HttpSession& sessionManager();

  std::shared_ptr<net::HttpSession> _sessionManager;
};
