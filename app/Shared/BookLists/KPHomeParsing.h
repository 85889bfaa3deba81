// The comic home's parsing: the book-detail reply cache that the comic detail
// pages read and write, and the sections of the home, each a tagged request
// whose good reply is kept in the URL reply cache (under the section's URL,
// with its store time added under "time") so the home has content before the
// network answers.
//
// Stored times are seconds since 1970 written "%f"; a stored reply is fresh
// while now minus its time, both in whole seconds, is below 181: the detail
// pages and the home use a fresh reply without a request. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Value.h"

class KPHomeParsing {
 public:
  using Value = foundation::Value;

  // The reply types of the comic detail pages.
  static constexpr const char* kBookInfoCacheType = "bookInfoCacheType";
  static constexpr const char* kChapterInfoCacheType = "chapterInfoCacheType";
  static constexpr const char* kSameWorksCacheType = "sameWorksCacheType";
  static constexpr long kFreshSeconds = 181;

  // --- Book-detail reply cache ---

  // The stored reply of the book, type and version with the row's store time
  // added under "time"; null when there is no row or its text is not a JSON
  // object.
  static Value toRequestWithBookid(const std::string& bookid, const std::string& type, const std::string& version);
  // Stores the reply as pretty-printed JSON with the current time, replacing
  // the row of the same book, type and version.
  static void addResponseWithBookid(const std::string& bookid, const std::string& type, const std::string& version,
                                    const Value& returnData);
  // Whether a reply read by toRequestWithBookid is younger than 181 seconds
  // at now. A store time later than now (the clock went back) is not fresh.
  static bool isFreshResponse(const Value& stored, foundation::TimeInterval now);

  // The detail pages' road to a reply: a fresh stored reply answers at once
  // without a request; otherwise send runs, and its reply is stored when its
  // "code" is 0 and handed to answer whatever its code. A failed send never
  // calls answer; the caller's send reports the failure itself.
  using Answer = std::function<void(Value& reply)>;
  using Send = std::function<void(Answer onReply)>;
  static void loadResponseWithBookid(const std::string& bookid, const std::string& type, const std::string& version,
                                     const Send& send, const Answer& answer);

  // --- Home sections ---

  enum class SectionKind { books, topic, updates, vertical };

  struct Section {
    int tag = 0;
    SectionKind kind = SectionKind::books;
    std::string title;
    // The section or topic type of the "more" list.
    std::string type;
  };

  // The sections of the recommendation page, in page order.
  static const std::vector<Section>& recommendSections();
  // The first page of the vertical-comic page.
  static const Section& verticalSection();
  // The complete URL of a section's first page for the user (comic API base
  // and query); sent unchanged by getAdvertiseByRequestUrl.
  static std::string sectionURL(const Section& section, const std::string& userid);
  // The vertical-comic page's URL, paged by start (getTiaomanRecommendByUserid).
  static std::string verticalComicURL();

  // Sends the section's request. A reply with "code" 0 and its list of books
  // is stored in the URL reply cache with the current time and handed to
  // done with ok true; another reply or a failed transfer calls done with ok
  // false and the reply (null for a failure).
  using SectionDone = std::function<void(bool ok, const Value& reply)>;
  static void requestSection(const Section& section, const std::string& userid, SectionDone done);
  // The stored good reply of the section for the user, with "time"; null
  // when none. isFreshResponse tells whether it may stand for a request. A
  // stored reply whose "data" is not an object holding a list of books is
  // dropped, so the section waits for the network.
  static Value cachedSection(const Section& section, const std::string& userid);

  // The book dictionaries of a list reply ("data" -> "data"); empty when
  // the reply holds none.
  static std::vector<Value> booksInReply(const Value& reply);
  // Where the next page starts ("data" -> "end"); empty when no page follows
  // ("0" or missing).
  static std::string nextStartInReply(const Value& reply);
};
