/*
 * Turns a request row and its values into a URL and parameters, then hands them to the shared
 * network handler. send() and upload() both go through buildForSending(), which calls build() and
 * stops there when the request is dropped or has an error. send() then wraps the caller's blocks
 * as the row asks, to show a toast, post a notification or use the reply cache. Keys are handled
 * strictly in row order, because sealing and signing read the parameters set before them. The
 * toasts and the user id source are process-wide and are replaced through the setters.
 */
#include "app/XFR/MHXfrRequestBuilder.h"

#include <algorithm>

#include "app/ThirdPart/DataBase.h"
#include "app/XFR/EncryptMD5Custom.h"
#include "app/XFR/MHXfrLogMask.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrNetworkItem.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/QuickAsy.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetError.h"
#include "platform/net/QueryEncoding.h"

namespace {

using Value = foundation::Value;
using Source = MHXfrKey::Source;

constexpr double kPayErrorToastSeconds = 3;

// A function-local static is made on first use, so a setter that runs during another file's static
// initialization still finds it constructed.
MHXfrRequestBuilder::Toast& appTextToast() {
  static MHXfrRequestBuilder::Toast toast;
  return toast;
}

void showTextToast(const std::string& text, double seconds) {
  if (appTextToast()) appTextToast()(text, seconds);
}

// Starts as showTextToast, which looks up the app-wide toast on each call, so an app toast set
// later is still picked up.
MHXfrRequestBuilder::Toast& payErrorToast() {
  static MHXfrRequestBuilder::Toast toast = showTextToast;
  return toast;
}

MHXfrRequestBuilder::UseridSource& useridSource() {
  static MHXfrRequestBuilder::UseridSource source;
  return source;
}

// A failed encode becomes an empty string, which build() takes as the sign that sealing failed.
std::string sealed(const std::string& plain) {
  return EncryptMD5Custom().encode(plain, MHXfrSettings::shared().payKey()).value_or(std::string());
}

// The compact JSON object {"<key>":"<text>"}. Non-ASCII goes as \u escapes:
// the seal keeps only the low 8 bits of each character.
std::string payEnvelopeDocument(const char* key, const std::string& text) {
  // The replace handler turns invalid UTF-8 into the replacement character, where the default
  // strict handler would throw.
  return Value{{key, text}}.dump(-1, ' ', true, Value::error_handler_t::replace);
}

// Both captures are moved into the task because it outlives this call; the block therefore runs
// from the main queue, not from inside the caller's own call.
void failLater(MHXfrFailureBlock failureBlock, net::NetError error) {
  foundation::dispatch::main().async(
      [failureBlock = std::move(failureBlock), error = std::move(error)] { failureBlock(error); });
}

// Reads built.error without testing it, so call it only once the error is known to be set.
net::NetError buildError(const MHXfrRequestBuilder::BuiltRequest& built) {
  return net::NetError(built.missingURL ? net::NetErrorCode::BadURL : net::NetErrorCode::Unknown, built.url,
                       *built.error);
}

void writeDebugLine(const MHXfrRequestRow& row, const MHXfrRequestBuilder::BuiltRequest& built) {
  switch (row.debugLine) {
    case MHXfrDebugLine::none:
      return;
    case MHXfrDebugLine::urlWhenDefault:
      // Stops here when the caller supplied the URL; otherwise it falls through and logs the same
      // line as the url case.
      if (!built.builtOwnUrl) return;
      [[fallthrough]];
    case MHXfrDebugLine::url:
      foundation::DebugLog::write(__FILE__, __LINE__, MHXfrLogMask::url(built.url));
      return;
    case MHXfrDebugLine::urlAndParameters:
      foundation::DebugLog::write(__FILE__, __LINE__,
                                  MHXfrLogMask::url(built.url) + " " + MHXfrLogMask::parameters(built.params));
      return;
  }
}

// The request ready to hand over, its debug line written; nullopt when it is
// not sent (a request that could not be built reaches its failure block later).
std::optional<MHXfrRequestBuilder::BuiltRequest> buildForSending(const MHXfrRequestRow& row,
                                                                 const MHXfrRequestBuilder::Arguments& arguments,
                                                                 const std::string& requestUrl,
                                                                 MHXfrFailureBlock& failureBlock) {
  // failureBlock comes in by reference and is moved from only on the error path, so send() and
  // upload() can still use it when a request is returned.
  MHXfrRequestBuilder::BuiltRequest built = MHXfrRequestBuilder::build(row, arguments, requestUrl);
  // A dropped request carries no error and ends silently, so it is told apart before the error
  // test.
  if (built.dropped) return std::nullopt;
  if (built.error) {
    failLater(std::move(failureBlock), buildError(built));
    return std::nullopt;
  }
  writeDebugLine(row, built);
  return built;
}

// The toast depends only on error_line being present, not on the code or on whether there is a
// success block. With msg "Failed" and error_line 12 the text is "Failed :12", or "error_line 12"
// without the message.
MHXfrSuccessBlock payErrorLineWrapper(bool withMessage, MHXfrSuccessBlock successBlock) {
  return [withMessage, successBlock = std::move(successBlock)](Value& reply) {
    const Value& data = foundation::dictValue(reply, "data");
    if (foundation::hasKey(data, "error_line")) {
      const std::string line = foundation::stringValue(data, "error_line");
      const std::string text =
          withMessage ? foundation::stringValue(reply, "msg") + " :" + line : "error_line " + line;
      if (payErrorToast()) payErrorToast()(text, kPayErrorToastSeconds);
    }
    if (successBlock) successBlock(reply);
  };
}

MHXfrSuccessBlock notificationWrapper(const MHXfrWrapper& wrapper, const Value& params,
                                      MHXfrSuccessBlock successBlock) {
  // Without a success block there is nothing to wrap, and the notification is not posted either.
  if (!successBlock) return nullptr;
  Value extra;
  if (wrapper.objectKey && wrapper.fromKey) {
    // Copied now, since the parameters belong to the request built in send() and are gone when the
    // reply arrives.
    if (const Value* sent = foundation::find(params, wrapper.fromKey)) extra = *sent;
  }
  return [name = std::string(wrapper.notificationName ? wrapper.notificationName : ""),
          objectKey = std::string(wrapper.objectKey ? wrapper.objectKey : ""), extra = std::move(extra),
          successBlock = std::move(successBlock)](Value& reply) {
    // The block gets the reply by non-const reference and runs first, so any change it makes shows
    // in the code test and in the posted data.
    successBlock(reply);
    if (!MHXfrReply::isCodeZero(reply)) return;
    // A copy, so adding objectKey below leaves the reply itself untouched.
    Value object = foundation::dictValue(reply, "data");
    if (!object.is_object()) object = Value::object();
    if (!objectKey.empty() && !extra.is_null()) object[objectKey] = extra;
    foundation::NotificationCenter::defaultCenter().post(name, std::move(object));
  };
}

}  // namespace

// build() uses this both to count the values and to hand them out. A wrong answer for one source
// breaks the count or shifts later values to the wrong keys, so a new source needs a case here and
// in build().
bool MHXfrKey::takesArgument() const {
  switch (source) {
    case Source::argument:
    case Source::required:
    case Source::filledUserId:
    case Source::zeroWhenNil:
    case Source::emptyWhenNil:
    case Source::decimalText:
    case Source::jsonText:
    case Source::jsonListOfOne:
    case Source::resealedPayIdent:
      return true;
    case Source::fixedText:
    case Source::deviceId:
    case Source::loggedInUserId:
    case Source::currentTime:
    case Source::sealedUserId:
    case Source::signature:
      return false;
  }
  return false;
}

bool MHXfrRequestRow::isSigned() const {
  return std::any_of(keys.begin(), keys.end(), [](const MHXfrKey& key) { return key.source == Source::signature; });
}

void MHXfrRequestBuilder::setPayErrorToast(Toast toast) {
  payErrorToast() = toast ? std::move(toast) : Toast(showTextToast);
}

void MHXfrRequestBuilder::setAppTextToast(Toast toast) { appTextToast() = std::move(toast); }

void MHXfrRequestBuilder::setUseridSource(UseridSource source) { useridSource() = std::move(source); }

std::string MHXfrRequestBuilder::userid() { return useridSource() ? useridSource()() : "0"; }

// build() does not ask for the upload server's base, because it uses the caller's URL for that
// server.
std::string MHXfrRequestBuilder::baseURL(MHXfrServer server) {
  const MHXfrSettings& settings = MHXfrSettings::shared();
  switch (server) {
    case MHXfrServer::comic:
      return settings.comicBase();
    case MHXfrServer::pay:
      return settings.payBase();
    case MHXfrServer::novel:
      return settings.novelBase();
    case MHXfrServer::uploadServer:
      return {};
  }
  return {};
}

// Walks the keys once, taking the next value for each key that needs one. For keys arg userid,
// fixed ui "0", arg cid and sign, with values "7" and "15", two values are expected; userid
// becomes "7", ui "0", cid "15", and sign covers those three. An early return leaves the
// parameters partly filled, so check dropped and error before using them.
MHXfrRequestBuilder::BuiltRequest MHXfrRequestBuilder::build(const MHXfrRequestRow& row, const Arguments& arguments,
                                                             const std::string& requestUrl) {
  BuiltRequest built;
  built.method = row.method;
  const auto expected = static_cast<std::size_t>(
      std::count_if(row.keys.begin(), row.keys.end(), [](const MHXfrKey& key) { return key.takesArgument(); }));
  // Checked before the loop, so arguments[next++] cannot run past the end.
  if (expected != arguments.size()) {
    built.error = std::string(row.operation) + ": " + std::to_string(arguments.size()) + " values for " +
                  std::to_string(expected) + " keys";
    return built;
  }

  // Static, so the reference bound to it in the loop stays valid and no value is copied.
  static const Value kNil;
  std::size_t next = 0;
  Value& params = built.params;
  for (const MHXfrKey& key : row.keys) {
    const Value& value = key.takesArgument() ? arguments[next++] : kNil;
    const std::string name = key.name;
    switch (key.source) {
      case Source::argument:
        if (!value.is_null()) params[name] = value;
        break;
      case Source::required:
      case Source::jsonText:
        if (value.is_null()) {
          built.error = std::string(row.operation) + ": no value for " + name;
          return built;
        }
        params[name] =
            key.source == Source::jsonText ? Value(foundation::writeJSON(value, foundation::JSONStyle::Pretty)) : value;
        break;
      case Source::fixedText:
        params[name] = key.text ? key.text : "";
        break;
      case Source::filledUserId:
        // A value of 0 is replaced by the logged-in id as text; 42 is kept with the type the
        // caller passed.
        params[name] = foundation::integerValue(value) == 0 ? Value(MHXfrRequestBuilder::userid()) : value;
        break;
      case Source::zeroWhenNil:
        params[name] = value.is_null() ? Value("0") : value;
        break;
      case Source::emptyWhenNil:
        params[name] = value.is_null() ? Value("") : value;
        break;
      case Source::decimalText:
        params[name] = std::to_string(foundation::integerValue(value));
        break;
      case Source::jsonListOfOne:
        // Unlike a missing required value, nil here sets no error, so the failure block is not
        // called.
        if (value.is_null()) {
          built.dropped = true;
          return built;
        }
        // Value::array keeps this a list: with plain braces, a value that is itself a pair
        // starting with text, such as ["a","b"], would turn the result into an object.
        params[name] = foundation::writeJSON(Value::array({value}), foundation::JSONStyle::Pretty);
        break;
      case Source::deviceId: {
        const Value deviceId = foundation::UserDefaults::standardUserDefaults().objectForKey("key_My_UUID");
        if (!deviceId.is_null()) params[name] = deviceId;
        break;
      }
      case Source::loggedInUserId:
        params[name] = MHXfrRequestBuilder::userid();
        break;
      case Source::currentTime:
        params[name] = std::to_string(static_cast<std::int64_t>(foundation::RunLoop::main().now()));
        break;
      case Source::sealedUserId:
      case Source::resealedPayIdent: {
        std::string plain;
        if (key.source == Source::sealedUserId) {
          // Reads the userid already in the parameters, so the row must list its userid key before
          // this one.
          plain = payEnvelopeDocument("userid", foundation::stringValue(params, "userid"));
        } else {
          // Opened with the same pay key that sealed() uses to close it again.
          const std::string opened = EncryptMD5Custom()
                                         .decode(foundation::stringValue(value), MHXfrSettings::shared().payKey())
                                         .value_or(std::string());
          plain = payEnvelopeDocument("pay_ident", opened);
        }
        std::string envelope = sealed(plain);
        if (envelope.empty()) {
          built.error = std::string(row.operation) + ": the pay envelope could not be sealed";
          return built;
        }
        params[name] = std::move(envelope);
        break;
      }
      case Source::signature:
        // The right side of the assignment is evaluated first, as C++17 guarantees, so the
        // signature is computed before params[name] adds an entry for itself. A row must therefore
        // put each key to be signed ahead of this one.
        params[name] = key.text ? QuickAsy::getSign(params, key.text) : QuickAsy::getSign(params);
        break;
    }
  }

  // The upload server takes the caller's URL whatever the row's rule says. A fixed row ignores
  // requestUrl, and a defaultUrl row uses it only when it is not empty.
  const bool callerDecides = row.urlRule == MHXfrUrlRule::caller || row.server == MHXfrServer::uploadServer;
  if (callerDecides || (row.urlRule == MHXfrUrlRule::defaultUrl && !requestUrl.empty())) {
    built.url = requestUrl;
    if (built.url.empty()) {
      built.missingURL = true;
      built.error = std::string(row.operation) + ": no URL";
    }
  } else {
    // Joined without a separator, so the base must end with the slash that a path like
    // "app/?c=BookDetail&a=get_chapter" lacks.
    built.url = baseURL(row.server) + row.path;
    built.builtOwnUrl = true;
  }
  return built;
}

// The wrappers replace the caller's blocks before the hand-off, so the handler needs to know
// nothing about toasts, notifications or the cache.
void MHXfrRequestBuilder::send(const MHXfrRequestRow& row, const Arguments& arguments, const std::string& requestUrl,
                               MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD) {
  std::optional<BuiltRequest> prepared = buildForSending(row, arguments, requestUrl, failureBlock);
  if (!prepared) return;
  const BuiltRequest& built = *prepared;

  switch (row.wrapper.kind) {
    case MHXfrWrapper::Kind::none:
      break;
    case MHXfrWrapper::Kind::payErrorLine:
    case MHXfrWrapper::Kind::payErrorLineOnly:
      successBlock =
          payErrorLineWrapper(row.wrapper.kind == MHXfrWrapper::Kind::payErrorLine, std::move(successBlock));
      break;
    case MHXfrWrapper::Kind::notification:
      successBlock = notificationWrapper(row.wrapper, built.params, std::move(successBlock));
      break;
    case MHXfrWrapper::Kind::replyCache: {
      // One position's advert must never answer for another: the key holds the parameters.
      const std::string cacheKey = net::QueryEncoding::appendQuery(built.url, built.params);
      const MHXfrReply::DataShape shape = row.wrapper.cachedData;
      // A code-0 reply its reader cannot read is no answer to keep.
      const auto readable = [shape](const Value& reply) {
        return !MHXfrReply::isCodeZero(reply) || MHXfrReply::hasData(reply, shape);
      };
      // Copied because the success path and the failure path each need the caller's block.
      MHXfrSuccessBlock callerSuccess = successBlock;
      successBlock = [cacheKey, callerSuccess, readable](Value& reply) {
        // Kept as the server sent it when the bytes are at hand, so the
        // reply is not written out again.
        const std::string* replyData = MHXfrNetworkItem::deliveredReplyData(reply);
        // Decided before the caller's block runs, because that block may change the reply.
        const bool keep = readable(reply);
        if (callerSuccess) callerSuccess(reply);
        if (!keep) return;
        if (replyData) {
          DataBase::sharedDataBase().addCacheResponseDataByUrl(cacheKey, *replyData);
        } else {
          DataBase::sharedDataBase().addCacheResponseByUrl(cacheKey, reply);
        }
      };
      // Answers with the caller's own block, not the storing one above, so a cached reply is not
      // written back. The move is allowed here because the storing block already holds its copy.
      failureBlock = [cacheKey, readable, successBlock = std::move(callerSuccess),
                      failureBlock = std::move(failureBlock)](const net::NetError& error) {
        std::optional<Value> cached = DataBase::sharedDataBase().getCacheResponseByUrl(cacheKey);
        // Tested again on the way out, since an entry may not fit the shape this row now expects;
        // removing it keeps it from being read on the next failure.
        if (cached && !readable(*cached)) {
          DataBase::sharedDataBase().removeCacheResponseByUrl(cacheKey);
          cached.reset();
        }
        // Without a success block a cached reply has nowhere to go, so the failure is reported.
        if (cached && successBlock) {
          successBlock(*cached);
        } else {
          failureBlock(error);
        }
      };
      break;
    }
  }

  MHXfrNetworkHandler::sharedInstance()->conURL(built.url, static_cast<int>(built.method), built.params, nullptr,
                                                showHUD, std::move(successBlock), std::move(failureBlock));
}

// Always sends by POST and does not read the row's method or wrapper, so setting either on an
// upload row has no effect here.
void MHXfrRequestBuilder::upload(const MHXfrRequestRow& row, const Arguments& arguments, const std::string& requestUrl,
                                 MHXfrImageDictionary images, const void* delegate, MHXfrProgressBlock progressBlock,
                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD) {
  std::optional<BuiltRequest> prepared = buildForSending(row, arguments, requestUrl, failureBlock);
  if (!prepared) return;
  const BuiltRequest& built = *prepared;
  MHXfrNetworkHandler::sharedInstance()->conURL(built.url, static_cast<int>(MHXfrMethod::POST), built.params,
                                                std::move(images), delegate, showHUD, std::move(progressBlock),
                                                std::move(successBlock), std::move(failureBlock));
}
