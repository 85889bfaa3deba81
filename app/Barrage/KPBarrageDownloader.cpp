/*
 * Requests the comments of a page image and routes the outcome. A good reply goes to the success
 * block first and then, if the page's image file is on disk, into the database; a failed one is
 * answered from the database or, with nothing stored, by the failure block. What is stored is the
 * raw text, so live and stored replies pass through the same parser. One session, made on first
 * use, serves all fetches.
 */
#include "app/Barrage/KPBarrageDownloader.h"

#include <algorithm>
#include <system_error>

#include "app/ThirdPart/DataBase.h"
#include "app/XFR/HTTPSessionUserAgent.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/net/HttpSession.h"
#include "platform/net/QueryEncoding.h"
#include "platform/net/Reachability.h"
#include "platform/net/SessionConfiguration.h"

namespace {

constexpr double kBarrageRequestTimeout = 15;

// Ids from the server name files and folders: decimal digits only.
bool isBarrageDigits(const std::string& text) {
  // The empty test is needed because all_of is true for an empty string. Digits alone also keep
  // separators and dots out of the paths built from these ids.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Looks for a nonzero digit instead of converting, so an id of any length works without overflow:
// "120" is positive, "0" and "000" are not.
bool isPositiveBarrageImageID(const std::string& imageID) {
  return std::any_of(imageID.begin(), imageID.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// Text that is not JSON becomes a null value, so the success block still runs and must expect
// null.
foundation::Value parsedBarrageReply(const std::string& bytes) {
  return foundation::parseJSON(bytes).value_or(foundation::Value());
}

}  // namespace

KPBarrageDownloader& KPBarrageDownloader::downloader() {
  static KPBarrageDownloader shared;
  return shared;
}

void KPBarrageDownloader::resetForTesting() { downloader()._sessionManager.reset(); }

net::SessionConfiguration KPBarrageDownloader::KPURLSessionConfiguration() {
  net::SessionConfiguration configuration =
      HTTPSessionUserAgent::KP_useragent_configurationWithTimeoutInterval(kBarrageRequestTimeout);
  configuration.httpShouldSetCookies = false;
  configuration.httpShouldUsePipelining = false;
  configuration.allowsCellularAccess = true;
  // With the cache policy and the missing cache, each fetch asks the server; offline answers come
  // from the database alone.
  configuration.requestCachePolicy = net::CachePolicy::ReloadIgnoringLocalCacheData;
  configuration.urlCache = nullptr;
  configuration.acceptableStatusMin = 200;
  configuration.acceptableStatusMax = 299;
  configuration.acceptableContentTypes = KPHTTPEngine::acceptableContentTypes();
  return configuration;
}

net::HttpSession& KPBarrageDownloader::sessionManager() {
  // The configuration is read only here, so a change to it reaches requests only once the session
  // has been reset.
  if (!_sessionManager) _sessionManager = net::HttpSession::create(KPURLSessionConfiguration());
  return *_sessionManager;
}

std::string KPBarrageDownloader::requestURL(const std::string& imageID) {
  return MHXfrSettings::shared().comicBase() + "get_danmu.php?cid=" + net::QueryEncoding::percentEscape(imageID) +
         "&endid=0";
}

std::optional<std::filesystem::path> KPBarrageDownloader::downloadedPagePath(const std::string& pageIndex,
                                                                             const std::string& bookID,
                                                                             const std::string& chapterID,
                                                                             const std::string& imageID) {
  if (!isBarrageDigits(pageIndex) || !isBarrageDigits(bookID) || !isBarrageDigits(chapterID) ||
      !isBarrageDigits(imageID)) {
    return std::nullopt;
  }
  const std::filesystem::path folder = foundation::Sandbox::documentsDirectory() / "comic" / bookID / chapterID;
  if (isPositiveBarrageImageID(imageID)) return folder / (pageIndex + "&" + imageID + ".png");
  return folder / (pageIndex + ".png");
}

int KPBarrageDownloader::getNetWorkStaus() { return static_cast<int>(net::Reachability::shared()->status()); }

void KPBarrageDownloader::getDanmuByImageID(const std::string& imageID, const std::string& pageIndex,
                                            const std::string& bookID, const std::string& chapterID,
                                            SuccessBlock successBlock, FailureBlock failureBlock) {
  const std::string url = requestURL(imageID);
  net::Request request(url);
  // The handler copies the ids and blocks, since the reply can arrive after the caller's strings
  // are gone.
  downloader().sessionManager().dataTask(
      request, [url, imageID, pageIndex, bookID, chapterID, successBlock, failureBlock](const net::Reply& reply) {
        auto& database = DataBase::sharedDataBase();
        if (reply.ok()) {
          if (successBlock) successBlock(parsedBarrageReply(reply.data));
          const auto path = downloadedPagePath(pageIndex, bookID, chapterID, imageID);
          std::error_code error;
          // The error_code overload does not throw: a missing or unreadable file simply reads as
          // false, and the reply is not stored. Ids that are not digits give no path and end the
          // same way.
          if (path && std::filesystem::is_regular_file(*path, error)) {
            database.addDanmuWithBookID(bookID, chapterID, imageID, url, reply.data);
          }
          return;
        }
        // Looked up by image id alone; book and chapter play no part in finding the stored reply.
        if (const auto stored = database.selectResponseByPicID(imageID)) {
          if (successBlock) successBlock(parsedBarrageReply(*stored));
          return;
        }
        if (failureBlock) failureBlock(reply.error ? reply.error->description() : std::string("failed"));
      })->resume();
}
