// Builds and sends one request of a request facade from its catalogue row.
//
// A row says where a request goes, how it is sent and which keys it carries,
// in the order they are set; a facade method passes its values and blocks:
//
//   // MHXfrBookRequests.cpp
//   using K = MHXfrKey;
//   const MHXfrRequestRow kGetChapter{
//       "getChapterByRequestUrl:userID:chapterID:successBlock:failureBlock:showHUD:",
//       MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=BookDetail&a=get_chapter", MHXfrMethod::GET,
//       {K::arg("userid"), K::fixed("ui", "0"), K::fixed("ui_id", "0"), K::arg("cid"),
//        K::sign("get_chapter_240")}};
//
//   void MHXfrBookRequests::getChapterByRequestUrl(const std::string& requestUrl, const Value& userID,
//                                                  const Value& chapterID, MHXfrSuccessBlock successBlock,
//                                                  MHXfrFailureBlock failureBlock, bool showHUD) {
//     MHXfrRequestBuilder::send(kGetChapter, {userID, chapterID}, requestUrl, std::move(successBlock),
//                               std::move(failureBlock), showHUD);
//   }
//
// The values are passed in the order of the keys that take one (see
// MHXfrKey::takesArgument): a fixed value, the device id, the logged-in
// user's id, the time, the sealed user id and the signature take none, so a
// caller's `ui` that the row fixes is simply not passed. A null Value is nil.
//
// Building, in the row's order: each key is set (a nil value leaves it out
// unless its kind says otherwise); a sign key signs the keys set before it
// (with its action word when it has one) and the keys after it stay outside
// the signature. Then the URL (fixed: base + path; default: the caller's URL
// unless empty, else base + path; caller: the caller's URL), the debug line,
// and the hand-off to MHXfrNetworkHandler with the row's reply wrapper.
//
// A request that cannot be built (a caller URL that is empty, a required
// value that is nil, a pay envelope that cannot be sealed, a wrong number of
// values) is not sent: its failure block gets an error on a later turn of
// the main loop. Empty blocks are never called.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/XFR/MHXfrBlocks.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Value.h"

// Where a request goes. uploadServer: a complete URL from a preparation reply.
enum class MHXfrServer { comic, pay, novel, uploadServer };

// Who decides the URL: the row (fixed), the caller unless it passes none
// (defaultUrl), or the caller alone (caller).
enum class MHXfrUrlRule { fixed, defaultUrl, caller };

// The handler's network type: 1 GET (query), 2 POST (multipart form).
enum class MHXfrMethod : int { GET = 1, POST = 2 };

// One key of a request, in the order the facade sets it.
struct MHXfrKey {
  enum class Source {
    argument,          // the next value; nil leaves the key out
    required,          // the next value; nil is a caller error (request not sent)
    fixedText,         // `text`, whatever the caller passed
    filledUserId,      // the next value; when its integer value is 0, the logged-in user's id
    zeroWhenNil,       // the next value; nil sends "0"
    emptyWhenNil,      // the next value; nil sends ""
    decimalText,       // the next value's integer value as decimal text
    jsonText,          // the next value (a list) as pretty-printed JSON text; nil is a caller error
    jsonListOfOne,     // the next value in a list of one, as pretty-printed JSON text;
                       // nil: the request is dropped without calling a block
    deviceId,          // the defaults value under "key_My_UUID"; left out when nothing is stored
    loggedInUserId,    // the logged-in user's id ("0" when logged out)
    currentTime,       // whole seconds since 1970 as decimal text
    sealedUserId,      // pay envelope of {"userid":"<the value set under userid>"}
    resealedPayIdent,  // the next value (a sealed pay identity) opened, put into
                       // {"pay_ident":"<opened>"} and sealed again
                       // (both documents are compact JSON, escaped, ASCII only)
    signature,         // the signature of the keys set so far; `text` is the action word or nullptr
  };

  const char* name;
  Source source;
  const char* text;  // fixed value or action word

  bool takesArgument() const;

  static MHXfrKey arg(const char* name) { return {name, Source::argument, nullptr}; }
  static MHXfrKey required(const char* name) { return {name, Source::required, nullptr}; }
  static MHXfrKey fixed(const char* name, const char* value) { return {name, Source::fixedText, value}; }
  static MHXfrKey filledUserId(const char* name = "userid") { return {name, Source::filledUserId, nullptr}; }
  static MHXfrKey zeroWhenNil(const char* name) { return {name, Source::zeroWhenNil, nullptr}; }
  static MHXfrKey emptyWhenNil(const char* name) { return {name, Source::emptyWhenNil, nullptr}; }
  static MHXfrKey decimalText(const char* name) { return {name, Source::decimalText, nullptr}; }
  static MHXfrKey jsonText(const char* name) { return {name, Source::jsonText, nullptr}; }
  static MHXfrKey jsonListOfOne(const char* name) { return {name, Source::jsonListOfOne, nullptr}; }
  static MHXfrKey deviceId(const char* name = "device") { return {name, Source::deviceId, nullptr}; }
  static MHXfrKey loggedInUserId(const char* name = "userid") { return {name, Source::loggedInUserId, nullptr}; }
  static MHXfrKey currentTime(const char* name = "time") { return {name, Source::currentTime, nullptr}; }
  static MHXfrKey sealedUserId(const char* name = "en_secrt") { return {name, Source::sealedUserId, nullptr}; }
  static MHXfrKey resealedPayIdent(const char* name = "en_secrt") {
    return {name, Source::resealedPayIdent, nullptr};
  }
  static MHXfrKey sign(const char* actionWord = nullptr) { return {"sign", Source::signature, actionWord}; }
};

// Extra work on a reply before or after the caller's success block.
struct MHXfrWrapper {
  enum class Kind {
    none,
    // "data" holding "error_line": a 3-second toast "%@ :%@" (msg, error line)
    // before the caller's block.
    payErrorLine,
    // The same with the text "error_line %@".
    payErrorLineOnly,
    // After the caller's block, and only when there is one and "code" is 0:
    // posts `notificationName` with a copy of the reply's "data" dictionary,
    // plus `objectKey` set to the value sent under `fromKey` when given.
    notification,
    // Stores every reply in the comic database's reply cache; a failed
    // transfer answers the success block from it when it holds one. The key
    // is the URL plus the sorted parameters. A code-0 reply whose "data" is
    // not of the `cachedData` shape is not stored, and one read back is
    // dropped: the failure block runs as with no cache.
    replyCache,
  };

  Kind kind = Kind::none;
  const char* notificationName = nullptr;
  const char* objectKey = nullptr;
  const char* fromKey = nullptr;
  MHXfrReply::DataShape cachedData = MHXfrReply::DataShape::object;

  static MHXfrWrapper payErrorLineWithMessage() { return {Kind::payErrorLine}; }
  static MHXfrWrapper payErrorLineAlone() { return {Kind::payErrorLineOnly}; }
  static MHXfrWrapper notify(const char* name, const char* objectKey = nullptr, const char* fromKey = nullptr) {
    return {Kind::notification, name, objectKey, fromKey};
  }
  static MHXfrWrapper cacheReplies(MHXfrReply::DataShape data) {
    return {Kind::replyCache, nullptr, nullptr, nullptr, data};
  }
};

// A debug line before the hand-off.
enum class MHXfrDebugLine {
  none,
  url,                 // the URL
  urlWhenDefault,      // the URL, only when the row's own URL was built
  urlAndParameters,    // "%@ %@": the URL and the parameters
};

// One request of a catalogue.
struct MHXfrRequestRow {
  const char* operation;  // the facade method, for logs and errors
  MHXfrServer server;
  MHXfrUrlRule urlRule;
  // After the server's base. For a caller row, the path the screens pass
  // (for reference only); "" when the request has no URL of its own.
  const char* path;
  MHXfrMethod method;
  std::vector<MHXfrKey> keys;
  MHXfrWrapper wrapper = {};
  MHXfrDebugLine debugLine = MHXfrDebugLine::none;

  bool isSigned() const;
};

class MHXfrRequestBuilder {
 public:
  using Value = foundation::Value;
  using Arguments = std::vector<Value>;

  struct BuiltRequest {
    std::string url;
    MHXfrMethod method = MHXfrMethod::GET;
    Value params = Value::object();
    bool builtOwnUrl = false;      // the row's base and path were used
    bool dropped = false;          // nothing is sent and no block is called
    std::optional<std::string> error;  // why it cannot be sent
    bool missingURL = false;       // the error is a missing caller URL
  };

  // The URL and parameters of a request, without sending it.
  static BuiltRequest build(const MHXfrRequestRow& row, const Arguments& arguments, const std::string& requestUrl);

  // Builds the request and hands it to the shared MHXfrNetworkHandler.
  static void send(const MHXfrRequestRow& row, const Arguments& arguments, const std::string& requestUrl,
                   MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);

  // The picture uploads: the handler's upload entry with the pictures.
  static void upload(const MHXfrRequestRow& row, const Arguments& arguments, const std::string& requestUrl,
                     MHXfrImageDictionary images, const void* delegate, MHXfrProgressBlock progressBlock,
                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);

  // The base of a server word (MHXfrSettings); "" for the upload server.
  static std::string baseURL(MHXfrServer server);

  // The text toast of the pay error line (text, seconds shown); nullptr
  // restores the app-wide one.
  using Toast = std::function<void(const std::string& text, double seconds)>;
  static void setPayErrorToast(Toast toast);
  // The app-wide text toast (the app sets it at start-up); none shows a toast
  // until then.
  static void setAppTextToast(Toast toast);

  // The logged-in user's id that rows send, "0" when nobody is logged in. The
  // user manager sets where it comes from when it is made.
  using UseridSource = std::function<std::string()>;
  static void setUseridSource(UseridSource source);
  static std::string userid();
};
