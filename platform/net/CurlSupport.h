// libcurl helpers shared by the sessions and the synchronous requests.
// Internal to the net library: include only from its .cpp files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include <curl/curl.h>

#include "platform/net/NetError.h"

namespace net {

struct Request;
struct Response;
struct SessionConfiguration;

class CurlSupport {
 public:
  struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
  };
  struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
  };
  struct FileDeleter {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  using Easy = std::unique_ptr<CURL, EasyDeleter>;
  using List = std::unique_ptr<curl_slist, ListDeleter>;
  using File = std::unique_ptr<std::FILE, FileDeleter>;

  // What a request sends: bytes in memory or the contents of an open file.
  struct Body {
    const std::string* bytes = nullptr;
    std::FILE* file = nullptr;
    std::uint64_t size = 0;
    std::uint64_t offset = 0;
    bool present() const { return bytes != nullptr || file != nullptr; }
    static size_t read(char* buffer, size_t size, size_t count, void* user);
    static int seek(void* user, curl_off_t offset, int origin);
  };

  enum class Encoding { Any, Identity };

  // libcurl's global set-up, once per process.
  static void ensureGlobalInit();

  // Applies URL, method, header fields, body, cookies, redirects and TLS
  // settings. The returned list must outlive the transfer.
  static List apply(CURL* easy, const Request& request, const SessionConfiguration& configuration,
                    Body* body, Encoding encoding);
  // The part of apply() that is the same for every request of a session:
  // signals, protocols, redirects, TLS checks, proxies and cookies.
  static void applySessionOptions(CURL* easy, const SessionConfiguration& configuration);
  // The part that is the request's own: URL, method, body and header
  // fields (with the accepted encodings when the handle decodes them all).
  // A handle whose last request was a plain GET takes the next request as it
  // is; after any other request, reset it first.
  static List applyRequestOptions(CURL* easy, const Request& request, const SessionConfiguration& configuration,
                                  Body* body, Encoding encoding);
  // The part of applyRequestOptions() without the header fields: URL,
  // method and body. A handle that keeps its list of header lines from its
  // last request takes the next one with this alone.
  static void applyMethodAndBody(CURL* easy, const Request& request, Body* body);
  // The content encodings asked for (and decoded). A handle keeps them for
  // its next requests.
  static void applyEncoding(CURL* easy, Encoding encoding);
  // Puts a handle back to libcurl's defaults, its connection state kept.
  static void resetHandle(CURL* easy);
  // A GET without a body: applyRequestOptions() then leaves nothing behind
  // that the next request would have to undo.
  static bool isPlainGet(const Request& request, const Body* body);

  // Adds one header line of a reply ("HTTP/1.1 200 OK", "Name: value") to the
  // response being read; a status line starts a new response (redirects).
  static void readHeaderLine(std::string_view line, Response& response);

  static NetErrorCode errorCode(CURLcode code);
  static NetError error(CURLcode code, const std::string& url, const char* detail);
};

}  // namespace net
