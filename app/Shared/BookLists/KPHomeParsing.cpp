/*
 * Keeps server replies in the database and decides when they may be used again. Book details are
 * looked up by book, type and version: a fresh stored reply answers at once, otherwise the
 * caller's send fetches one, and a good reply is stored before it is passed on. Home sections are
 * looked up by their URL: requestSection fetches and stores, while cachedSection reads back
 * without asking the server. Both kinds carry a "time" text for when they were stored. The last
 * two functions read the books and the next page's start out of a section reply.
 */
#include "app/Shared/BookLists/KPHomeParsing.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrNetworkItem.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/StringFormat.h"
#include "platform/net/QueryEncoding.h"

using foundation::Value;

namespace {

// Gives the seconds with six decimals, so 12.5 becomes "12.500000".
std::string storeTimeText(foundation::TimeInterval now) { return foundation::StringFormat::format("%f", {now}); }

std::string escaped(const std::string& text) { return net::QueryEncoding::percentEscape(text); }

// Only a reply that says "code" 0 is good: one without a code, or with one
// that is not a number, is a refusal and must not replace a stored reply.
bool isGoodReply(const Value& reply) { return reply.is_object() && MHXfrReply::isCodeZero(reply); }

// A section's reader takes "data"."data" as its list of books.
bool isReadableSection(const Value& reply) {
  return MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList);
}

// The reply's bytes as the server sent them with "time" added as the last
// member (the last of a repeated name is the one read back), so storing them
// needs no writing out of the reply; nothing when the bytes are not at hand.
std::optional<std::string> homeReplyBytesWithTime(const Value& reply, const std::string& time) {
  const std::string* data = MHXfrNetworkItem::deliveredReplyData(reply);
  if (!data) return std::nullopt;
  // The closing brace is the last character that is not white space; if something else stands
  // there, the text cannot be extended and the caller writes the reply out instead.
  const std::size_t close = data->find_last_not_of(" \t\r\n");
  if (close == std::string::npos || (*data)[close] != '}') return std::nullopt;
  std::string bytes = data->substr(0, close);
  // An empty object has no member to separate from: {} becomes {"time":"12.500000"}, while
  // {"code":0} becomes {"code":0,"time":"12.500000"}.
  if (!reply.empty()) bytes += ',';
  bytes += "\"time\":";
  bytes += foundation::writeJSON(Value(time));
  bytes += '}';
  return bytes;
}

}  // namespace

// Book-detail reply cache.

Value KPHomeParsing::toRequestWithBookid(const std::string& bookid, const std::string& type,
                                         const std::string& version) {
  // A missing row, text that does not parse and a reply that is not an object all give a null
  // Value, which isFreshResponse then treats as not fresh.
  const Value row = DataBase::sharedDataBase().selectBookDetailCacheWithBookid(bookid, type, version);
  if (!foundation::hasKey(row, "response")) return Value();
  std::optional<Value> reply = foundation::parseJSON(foundation::stringValue(row, "response"));
  if (!reply || !reply->is_object()) return Value();
  (*reply)["time"] = foundation::stringValue(row, "time");
  return *reply;
}

void KPHomeParsing::addResponseWithBookid(const std::string& bookid, const std::string& type,
                                          const std::string& version, const Value& returnData) {
  const std::string json = foundation::writeJSON(returnData, foundation::JSONStyle::Pretty);
  DataBase::sharedDataBase().addBookDetailCacheWithBookid(bookid, type, version, json,
                                                         storeTimeText(foundation::RunLoop::main().now()));
}

bool KPHomeParsing::isFreshResponse(const Value& stored, foundation::TimeInterval now) {
  if (!foundation::hasKey(stored, "time")) return false;
  // Both times are cut to whole seconds before they are compared: stored at 100.9 and read at
  // 101.1 counts as an age of 1.
  const auto storedSeconds = static_cast<long long>(std::floor(foundation::doubleValue(stored, "time")));
  const auto nowSeconds = static_cast<long long>(std::floor(now));
  const long long age = nowSeconds - storedSeconds;
  // A negative age means the clock was set back after storing; such a reply counts as stale, or it
  // could stay fresh far too long.
  return age >= 0 && age < kFreshSeconds;
}

void KPHomeParsing::loadResponseWithBookid(const std::string& bookid, const std::string& type,
                                           const std::string& version, const Send& send, const Answer& answer) {
  Value stored = toRequestWithBookid(bookid, type, version);
  if (isFreshResponse(stored, foundation::RunLoop::main().now())) {
    // With a fresh reply the answer runs before this function returns, and send is not called.
    if (answer) answer(stored);
    return;
  }
  if (!send) return;
  // The closure keeps its own copies of the key parts, since the reply may come after the caller's
  // strings are gone.
  send([bookid, type, version, answer](Value& reply) {
    // A refusal is passed on to the answer but not stored, so an older good reply survives it.
    if (isGoodReply(reply)) addResponseWithBookid(bookid, type, version, reply);
    if (answer) answer(reply);
  });
}

// Home sections.

const std::vector<KPHomeParsing::Section>& KPHomeParsing::recommendSections() {
  // A function static lives until the program ends, so the returned reference and its sections
  // stay valid for callers to keep.
  static const std::vector<Section> kSections{
      {1, SectionKind::books, "精品推荐", "1"},
      {2, SectionKind::books, "热门连载", "2"},
      {3, SectionKind::updates, "最近更新", ""},
      {4, SectionKind::topic, "专题推荐", "1"},
      {5, SectionKind::books, "完结佳作", "3"},
  };
  return kSections;
}

const KPHomeParsing::Section& KPHomeParsing::verticalSection() {
  static const Section kSection{10, SectionKind::vertical, "条漫", ""};
  return kSection;
}

// The result is both the request address and the cache key, so a change to its form leaves replies
// stored under the old form unfound. The user is part of it, which keeps users' sections apart; an
// empty userid counts as "0".
std::string KPHomeParsing::sectionURL(const Section& section, const std::string& userid) {
  const std::string base = MHXfrSettings::shared().comicBase();
  const std::string user = escaped(userid.empty() ? "0" : userid);
  switch (section.kind) {
    case SectionKind::updates:
      return base + "get_main_update.php?userid=" + user + "&beginId=0&isall=0";
    case SectionKind::topic:
      return base + "app/?c=MainRecommend&a=get_topic_info&userid=" + user + "&type=" + escaped(section.type) +
             "&start=0&ui=0&ui_id=0";
    case SectionKind::vertical:
      return base + "app/?c=MainRecommend&a=get_tiaoman_recommend&userid=" + user + "&start=0&ui=0&ui_id=0";
    // Leaves the switch for the shared return below, which puts the section's type in the address.
    case SectionKind::books:
      break;
  }
  return base + "app/?c=MainRecommend&a=get_main_recommend&userid=" + user + "&type=" + escaped(section.type) +
         "&start=0&ui=0&ui_id=0";
}

std::string KPHomeParsing::verticalComicURL() {
  return MHXfrSettings::shared().comicBase() + "app/?c=MainRecommend&a=get_tiaoman_recommend";
}

void KPHomeParsing::requestSection(const Section& section, const std::string& userid, SectionDone done) {
  const std::string url = sectionURL(section, userid);
  MHXfrNetworkAPI::getAdvertiseByRequestUrl(
      url,
      [url, done](Value& reply) {
        // A reply without the expected list is not stored, but done still receives it, with false.
        const bool ok = isReadableSection(reply);
        if (ok) {
          const std::string time = storeTimeText(foundation::RunLoop::main().now());
          // Storing the delivered bytes saves writing the whole reply out again. Otherwise a copy
          // gets the time, so the reply given to done stays as it came.
          if (std::optional<std::string> bytes = homeReplyBytesWithTime(reply, time)) {
            DataBase::sharedDataBase().addCacheResponseDataByUrl(url, *bytes);
          } else {
            Value stored = reply;
            stored["time"] = time;
            DataBase::sharedDataBase().addCacheResponseByUrl(url, stored);
          }
        }
        if (done) done(ok, reply);
      },
      [done](const net::NetError&) {
        // A failed request leaves the cache alone, so the caller can still turn to cachedSection.
        if (done) done(false, Value());
      },
      false);
}

Value KPHomeParsing::cachedSection(const Section& section, const std::string& userid) {
  const std::string url = sectionURL(section, userid);
  const std::shared_ptr<const Value> reply = DataBase::sharedDataBase().sharedCacheResponseByUrl(url);
  if (!reply) return Value();
  if (!isReadableSection(*reply)) {
    // An entry that cannot be read as a section is removed, so later lookups do not meet it again.
    DataBase::sharedDataBase().removeCacheResponseByUrl(url);
    return Value();
  }
  return *reply;
}

std::vector<Value> KPHomeParsing::booksInReply(const Value& reply) {
  std::vector<Value> books;
  for (const Value& item : foundation::arrayValue(foundation::dictValue(reply, "data"), "data")) {
    // Entries that are not objects are skipped, so positions in the result can differ from those
    // in the reply.
    if (item.is_object()) books.push_back(item);
  }
  return books;
}

std::string KPHomeParsing::nextStartInReply(const Value& reply) {
  const std::string end = foundation::stringValue(foundation::dictValue(reply, "data"), "end");
  // Both a missing end and "0" give an empty text, meaning there is no further page to ask for; an
  // end of "20" is returned as it is.
  return end.empty() || end == "0" ? std::string() : end;
}
