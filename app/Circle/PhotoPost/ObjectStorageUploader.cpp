/*
 * Turns the picked photos into JPEGs and puts them into object storage, with a server callback for
 * each page. An upload call first encodes the whole set and only then hands puts to the client, so
 * a picture that cannot be encoded stops the call before anything is sent. The puts share one
 * counted state, and the one that finishes last reports the outcome. The client asks back for a
 * signed, temporary token through a closure. The end point has to be set before the client is
 * built, and the client has to exist before an upload.
 */
#include "app/Circle/PhotoPost/ObjectStorageUploader.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "app/Circle/PhotoPost/StorageTokenReply.h"
#include "app/XFR/HTTPSessionUserAgent.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/QuickAsy.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/Request.h"
#include "platform/net/SyncRequest.h"
#include "platform/sdk/ObjectStorageClient.h"
#include "platform/sdk/PhotoLibrary.h"

using foundation::Value;

namespace {

// Used twice for a token request: as the request's own timeout and as the limit of the blocking
// send.
constexpr double kTokenTimeout = 10;
// Tried from left to right, so the order must stay descending for the best quality that fits to
// win.
constexpr double kQualitySteps[] = {1.0, 0.9, 0.7, 0.5};

// The format must consume exactly one double. Both formats used here print six decimals, so a
// width of 1080 becomes "1080.000000".
std::string uploaderFormat(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Takes the offset that holds at the given moment, so daylight saving time is included.
// localtime_r fills a local struct rather than a shared one, which matters because the token
// closure runs on the client's thread.
long uploaderZoneOffset(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local.tm_gmtoff;
}

// The host of the comic API base, as the callback names it.
std::string uploaderHost(const std::string& base) {
  auto start = base.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  const auto end = base.find_first_of("/:", start);
  return base.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The sizes are those of the source image, already in the text form that the callback body
// carries.
struct PreparedPicture {
  std::string jpeg;
  std::string width;
  std::string height;
};

// The running state of one upload call, shared by its puts.
struct UploadRun {
  std::size_t pictures = 0;
  // The counters are atomic because the client's callbacks update them without a lock. This total
  // is complete before the first put starts, so the progress fraction keeps a fixed denominator.
  std::atomic<long long> totalBytes{0};
  std::atomic<long long> sentBytes{0};
  std::atomic<std::size_t> finished{0};
  // Only ever changes from true to false, so the order in which puts fail does not matter.
  std::atomic<bool> allStored{true};
  ObjectStorageUploader::Progress progress;
  ObjectStorageUploader::Result result;
};

// Goes through the main queue even for an immediate refusal, so a caller on the main thread gets
// its result after uploadImgObjectAsync has returned. An empty callback is skipped.
void uploaderReport(const ObjectStorageUploader::Result& result, bool success) {
  foundation::dispatch::main().async([result, success] {
    if (result) result(success, Value());
  });
}

}  // namespace

ObjectStorageUploader& ObjectStorageUploader::sharedInstance() {
  // Allocated once and never destroyed, which keeps the plain this pointer in the client's token
  // closure valid for the life of the process.
  static auto* uploader = new ObjectStorageUploader();
  return *uploader;
}

void ObjectStorageUploader::resetForTesting() {
  auto& shared = sharedInstance();
  shared._client.reset();
  shared._endPoint.clear();
  shared._tokenSignKey = kDefaultTokenSignKey;
}

void ObjectStorageUploader::setupMyEnvironment() {
  sdk::ObjectStorageClient::enableLog();
  initMyOSSClient();
}

void ObjectStorageUploader::initMyOSSClient() {
  if (_client) return;
  sdk::ObjectStorageConfiguration configuration;
  // With a single request at a time the pages do not compete for the connection, and they are
  // handed over in page order.
  configuration.maxConcurrentRequestCount = 1;
  configuration.timeoutIntervalForRequest = 15;
  configuration.timeoutIntervalForResource = 86400;
  _client = sdk::ObjectStorageClient::create(
      _endPoint, [this] { return getterFederationToken(); }, configuration);
}

// The fraction of a second is cut off. For 1700000000 in a zone 28800 seconds east of GMT the text
// is "1699971200".
std::string ObjectStorageUploader::tokenTime(double unixTime, long secondsEastOfGMT) {
  return std::to_string(static_cast<long>(unixTime - static_cast<double>(secondsEastOfGMT)));
}

std::optional<sdk::FederationToken> ObjectStorageUploader::getterFederationToken() const {
  const double now = foundation::RunLoop::main().now();
  // The same text goes into the signed parameters and into the address. Reading the clock a second
  // time could give a different second, and the signature would no longer match the request.
  const std::string time = tokenTime(now, uploaderZoneOffset(static_cast<std::time_t>(now)));
  Value params = Value::object();
  params["time"] = time;
  params["ui"] = "0";
  params["ui_id"] = "0";
  const auto& settings = MHXfrSettings::shared();
  const std::string sign = QuickAsy::getSign(params, _tokenSignKey);
  net::Request request(settings.comicBase() + "app/index.php?c=Plaza_2_9/PlazaWorks&a=get_oss_sts&ui=0&ui_id=0&time=" +
                       time + "&sign=" + sign);
  request.timeoutInterval = kTokenTimeout;
  // Tokens expire, so an answer from the local cache could hand the client an outdated one.
  request.cachePolicy = net::CachePolicy::ReloadIgnoringLocalCacheData;
  request.setHeader("User-Agent", HTTPSessionUserAgent::KP_defualtUserAgent());
  const net::Reply reply = net::SyncRequest::send(request, kTokenTimeout);
  if (!reply.ok()) {
    foundation::debugLog("get token error: " + reply.error->description());
    return std::nullopt;
  }
  const sdk::FederationToken token = StorageTokenReply::token(reply.data);
  // The token is a credential: only its expiry goes to the log.
  foundation::debugLog("get token, expiring " + token.expiration);
  return token;
}

// The size is compared in whole kilobytes, so with a limit of 1024 a JPEG of up to 1049599 bytes
// still passes. Each step encodes the original image again, so quality losses do not add up.
std::optional<std::string> ObjectStorageUploader::UIImageJPEGRepresentation(const graphics::Image& image,
                                                                           std::size_t maxLenghtKb) {
  std::optional<std::vector<std::uint8_t>> data;
  for (const double quality : kQualitySteps) {
    data = image.jpegData(quality);
    if (!data) return std::nullopt;
    if (data->size() / 1024 <= maxLenghtKb) break;
  }
  return std::string(data->begin(), data->end());
}

// Encoding happens on the calling thread, and the JPEGs are held in memory together until they are
// moved into their puts. The outcome arrives later through result.
void ObjectStorageUploader::uploadImgObjectAsync(const Assets& assets, const Value& postInfo, Progress progress,
                                                 Result result) {
  if (assets.empty() || !postInfo.is_object() || postInfo.empty() || !_client) {
    uploaderReport(result, false);
    return;
  }
  auto run = std::make_shared<UploadRun>();
  run->pictures = assets.size();
  run->progress = std::move(progress);
  run->result = std::move(result);

  std::vector<PreparedPicture> prepared;
  for (const auto& asset : assets) {
    // A null asset and an asset without a full image are treated like a failed encoding: the whole
    // call fails, because the work would lack a page.
    const auto image = asset ? asset->fullImage() : nullptr;
    auto jpeg = image ? UIImageJPEGRepresentation(*image, kMaxPictureKb) : std::nullopt;
    if (!jpeg) {
      uploaderReport(run->result, false);
      return;
    }
    run->totalBytes += static_cast<long long>(jpeg->size());
    prepared.push_back({std::move(*jpeg), uploaderFormat("%lf", image->size().width),
                        uploaderFormat("%lf", image->size().height)});
  }

  const std::string bucket = foundation::stringValue(postInfo, "bucket");
  const std::string prefix = foundation::stringValue(postInfo, "object");
  const std::string workID = foundation::stringValue(postInfo, "works_id");
  // Keeps the JSON type the server sent, so a numeric id stays a number in the callback body,
  // while the object key and the callback variables use its text.
  const Value workIDValue = postInfo.contains("works_id") ? postInfo["works_id"] : Value(workID);
  const std::string comicBase = MHXfrSettings::shared().comicBase();
  long page = 0;
  for (auto& picture : prepared) {
    ++page;
    const std::string pageText = std::to_string(page);
    // Marks the last page: three pictures carry "0", "0" and "1".
    const std::string status = static_cast<std::size_t>(page) == assets.size() ? "1" : "0";
    sdk::PutObjectRequest put;
    put.bucketName = bucket;
    // With prefix "a/", work 12 and page 3 the key is "a/12_3.jpg".
    put.objectKey = prefix + workID + "_" + pageText + ".jpg";
    put.contentType = "application/octet-stream";
    put.callbackVars = {{"x:work_id", workID}, {"x:page", pageText}, {"x:status", status}};
    Value body = Value::object();
    body["bucket"] = bucket;
    body["object"] = put.objectKey;
    body["etag"] = "etag";
    body["mimeType"] = "image/jpeg";
    // Counted in thousands of bytes, not in 1024s: 204800 bytes become "204.800000". It must be
    // computed before the JPEG is moved into the put below.
    body["size"] = uploaderFormat("%f", static_cast<double>(picture.jpeg.size()) / 1000.0);
    body["height"] = picture.height;
    body["width"] = picture.width;
    body["format"] = "jpg";
    body["work_id"] = workIDValue;
    body["page"] = pageText;
    body["status"] = status;
    put.callbackParam = {{"callbackUrl", comicBase + "app/?c=Plaza_2_9/PlazaWorks&a=callback"},
                         {"callbackHost", uploaderHost(comicBase)},
                         {"callbackBody", body.dump(4)},
                         {"callbackType", "application/json"}};
    put.uploadingData = std::move(picture.jpeg);
    put.uploadProgress = [run](std::int64_t bytesSent, std::int64_t, std::int64_t) {
      // The client's first number is added as an increment, and the atomic addition returns the
      // new sum. With 4000 bytes in total and 1000 already sent, a report of 500 gives 1500 / 4000
      // = 0.375.
      const long long sent = run->sentBytes += bytesSent;
      const double fraction = run->totalBytes > 0 ? static_cast<double>(sent) / static_cast<double>(run->totalBytes) : 1;
      foundation::dispatch::main().async([run, fraction] {
        if (run->progress) run->progress(fraction);
      });
    };
    _client->putObject(std::move(put), [run](const sdk::PutObjectResult& outcome) {
      bool stored = !outcome.error.has_value();
      if (!stored) {
        foundation::debugLog("put failed: " + *outcome.error);
      } else {
        // A reply that is not JSON becomes an empty object, so it has no Status of 200 and the
        // page counts as not stored.
        const Value reply = foundation::parseJSON(outcome.serverReturnJsonString).value_or(Value::object());
        stored = foundation::intValue(reply, "Status") == 200;
      }
      if (!stored) run->allStored = false;
      // The failure flag is written before the counter is raised, so the put that reaches the
      // total sees every earlier failure. The atomic increment lets exactly one put reach it,
      // which gives a single report.
      if (++run->finished == run->pictures) uploaderReport(run->result, run->allStored);
    });
  }
}
