// A request's URL handed to libcurl already parsed, along with its text.
// Given the text alone, libcurl parses it and then formats the whole URL
// anew for every request (its printf writes a byte at a time, several
// thousand instructions for a usual URL); given the parsed URL as well, it
// connects with that and keeps the text as the effective URL. Only URLs
// that libcurl would give back exactly as written go this way, so the
// effective URL it reports stays the same.
// Internal to the net library: include only from its .cpp files.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <curl/curl.h>

namespace net {

class ParsedUrl {
 public:
  // Call right after setting the URL text (CURLOPT_URL): hands the handle
  // the parsed URL, or takes back one handed over for an earlier request
  // when this URL does not go the parsed way. The handle may use the parsed
  // URL until the next call or the end of this object.
  void applyTo(CURL* easy, const std::string& url);

  // An absolute http(s) URL that libcurl gives back as written once parsed:
  // a lower-case host name (or a plain IPv4 address), a plain port, a path,
  // no user, fragment, dot segment, space or control character, no empty
  // query.
  static bool isPlain(std::string_view url);

  // The flags libcurl parses a URL text with.
  static constexpr unsigned int kParseFlags = CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME;

 private:
  struct Deleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
  };
  std::unique_ptr<CURLU, Deleter> _url;
};

}  // namespace net
