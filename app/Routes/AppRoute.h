// A place in the app that a push payload, a link, the start-up advert or a
// web page can open.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

struct AppRoute {
  enum class Destination {
    none,
    comicDetail,          // the paged comic's detail page; id: the book
    verticalComicDetail,  // the vertical comic's detail page; id: the book
    novelDetail,          // the novel's detail page; id: the book
    postDetail,           // a circle post; id: the post
    comicReader,          // the paged reader; id: the book, chapterID: the chapter
    webPage,              // the in-app web page; url: its http(s) address
  };

  Destination destination = Destination::none;
  std::string id;
  std::string chapterID;
  std::string url;

  bool operator==(const AppRoute&) const = default;
  explicit operator bool() const { return destination != Destination::none; }

  // The id's decimal text when it is a positive whole number (a JSON integer
  // or text of digits alone), else empty: "1'x", "1.5", " 1" and "-1" name
  // nothing.
  static std::string wholeNumberId(const foundation::Value& id);

  // By view type: 0 paged comic, 1 vertical comic, 2 novel, 3 post. An id
  // that is not a positive whole number, or another type, routes nowhere.
  static AppRoute forViewType(const foundation::Value& viewType, const foundation::Value& id);
  // By the "data_type" of notices and adverts: 1 paged comic, 2 web page
  // (data_value is the address), 3 novel, 4 vertical comic; ids as above.
  static AppRoute forDataType(const foundation::Value& dataType, const foundation::Value& dataValue);
  // The web page at url, when it is an http(s) address.
  static AppRoute webPage(const std::string& url);
};
