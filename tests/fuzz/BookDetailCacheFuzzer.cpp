// Feeds any bytes to the book-detail reply caches of the comic and the novel
// detail pages; the first byte chooses the cache and what the bytes are:
// a reply the page gets from the server (kept only with code 0, as the
// pages keep it), or the text of a kept row read back (a file the app
// wrote before, damaged or not). What is read back is the reply that was
// kept, with its store time; a refused reply keeps nothing and leaves the
// reply kept before; a row that holds no reply reads as none. The novel's
// information is read from what comes back as the novel page reads it.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "FuzzReplyChecks.h"
#include "FuzzScratchFolder.h"
#include "FuzzTargets.h"
#include "app/Shared/BookLists/KPHomeParsing.h"
#include "app/Shared/BookLists/NVHomeParsing.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrReply.h"
#include "app/nvDetail/NovelInfoModel.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

constexpr const char* kBook = "1007";
constexpr const char* kVersion = "3.1.0";
constexpr const char* kType = KPHomeParsing::kBookInfoCacheType;
// A reply kept long enough ago to be asked for again.
constexpr double kStaleSeconds = 3600;

const Value& keptBefore() {
  static const Value reply = {{"code", 0}, {"data", {{"title", "星之城"}, {"bookid", kBook}}}, {"msg", ""}};
  return reply;
}

std::string timeText(double seconds) { return foundation::StringFormat::format("%f", {seconds}); }

// The store times of replies kept between two readings of the clock.
struct StoreTimes {
  double from;
  double to;
  bool holds(const std::string& time) const {
    const double seconds = foundation::doubleValue(Value(time));
    return seconds >= from - 1e-6 && seconds <= to + 1e-6;
  }
};

StoreTimes exactly(const std::string& time) {
  const double seconds = foundation::doubleValue(Value(time));
  return {seconds, seconds};
}

// A reply read back is the kept one with the row's time under "time".
void checkReadBack(const Value& readBack, const Value& kept, const StoreTimes& times) {
  if (!readBack.is_object() || !times.holds(foundation::stringValue(readBack, "time"))) std::abort();
  Value withoutTime = readBack;
  withoutTime.erase("time");
  Value keptWithoutTime = kept;
  keptWithoutTime.erase("time");
  if (withoutTime != keptWithoutTime) std::abort();
}

// The comic page asks for a reply through the cache; the server answers with the bytes.
void comicReply(std::string_view bytes) {
  const double now = foundation::RunLoop::main().now();
  const std::string staleTime = timeText(now - kStaleSeconds);
  DataBase::sharedDataBase().addBookDetailCacheWithBookid(kBook, kType, kVersion,
                                                         foundation::writeJSON(keptBefore()), staleTime);
  const Value before = KPHomeParsing::toRequestWithBookid(kBook, kType, kVersion);
  checkReadBack(before, keptBefore(), exactly(staleTime));
  if (KPHomeParsing::isFreshResponse(before, now)) std::abort();

  const Value served = fuzz::replyObject(bytes);
  const double asked = foundation::RunLoop::main().now();
  int sent = 0;
  int answered = 0;
  KPHomeParsing::loadResponseWithBookid(
      kBook, kType, kVersion,
      [&](const KPHomeParsing::Answer& onReply) {
        ++sent;
        Value reply = served;
        onReply(reply);
      },
      [&](Value& reply) {
        ++answered;
        if (reply != served) std::abort();
      });
  if (sent != 1 || answered != 1) std::abort();

  const Value after = KPHomeParsing::toRequestWithBookid(kBook, kType, kVersion);
  const bool kept = MHXfrReply::isCodeZero(served);
  if (!kept) {
    if (after != before) std::abort();
    return;
  }
  checkReadBack(after, served, {asked, foundation::RunLoop::main().now()});

  // Kept just now, the reply stands for the next request.
  sent = answered = 0;
  KPHomeParsing::loadResponseWithBookid(
      kBook, kType, kVersion, [&](const KPHomeParsing::Answer&) { ++sent; },
      [&](Value& reply) {
        ++answered;
        if (reply != after) std::abort();
      });
  if (sent != 0 || answered != 1) std::abort();
}

// The novel information the page shows, from a book-information reply.
void readNovelInfo(const Value& reply) {
  const Value& data = foundation::dictValue(reply, "data");
  const Value& inner = foundation::dictValue(data, "data");
  const Value& record = inner.is_object() && !inner.empty() ? inner : data;
  auto info = NovelInfoModel::create();
  info->setValuesForKeysWithDictionary(record);
  const std::pair<const char*, const std::optional<std::string>*> fields[] = {
      {"bookid", &info->bookid},       {"title", &info->title},
      {"thumb_big", &info->thumb_big}, {"description", &info->descriptionOfMine},
      {"author", &info->author},       {"status_bz", &info->status_bz},
      {"views", &info->views},         {"author_userid", &info->author_userid}};
  Value back = Value::object();
  for (const auto& [key, field] : fields) {
    const Value* served = foundation::find(record, key);
    if (field->has_value() != (served && !served->is_null())) std::abort();
    if (*field && **field != foundation::stringValue(*served)) std::abort();
    if (*field) back[key] = **field;
  }
  auto again = NovelInfoModel::create();
  again->setValuesForKeysWithDictionary(back);
  if (again->title != info->title || again->descriptionOfMine != info->descriptionOfMine ||
      again->author_userid != info->author_userid) {
    std::abort();
  }
}

// The novel page keeps a reply of code 0 and reads it back when it opens again.
void novelReply(std::string_view bytes) {
  const Value served = fuzz::replyObject(bytes);
  readNovelInfo(served);
  if (!MHXfrReply::isCodeZero(served)) return;
  const double kept = foundation::RunLoop::main().now();
  NVHomeParsing::addResponseWithBookid(kBook, NVHomeParsing::kBookInfoCacheType, kVersion, served);
  const Value readBack = NVHomeParsing::toRequestWithBookid(kBook, NVHomeParsing::kBookInfoCacheType, kVersion);
  checkReadBack(readBack, served, {kept, foundation::RunLoop::main().now()});
  readNovelInfo(readBack);
}

// A kept row's text, read back: the reply it holds, or none.
template <class Store, class Read>
void keptRow(std::string_view bytes, Store store, Read read) {
  const std::string time = timeText(foundation::RunLoop::main().now());
  store(std::string(bytes), time);
  const Value readBack = read();
  const auto parsed = foundation::parseJSON(bytes);
  if (!parsed || !parsed->is_object()) {
    if (!readBack.is_null()) std::abort();
    return;
  }
  checkReadBack(readBack, *parsed, exactly(time));
}

}  // namespace

void fuzz::bookDetailCache(std::string_view bytes) {
  foundation::Sandbox::setHomeDirectory(FuzzScratchFolder::path() / "bookDetailCache");
  const ReaderChoice choice = chooseReader(bytes, 4);
  switch (choice.reader) {
    case 0:
      comicReply(choice.rest);
      break;
    case 1:
      novelReply(choice.rest);
      break;
    case 2:
      keptRow(
          choice.rest,
          [](const std::string& text, const std::string& time) {
            DataBase::sharedDataBase().addBookDetailCacheWithBookid(kBook, kType, kVersion, text, time);
          },
          [] {
            const Value reply = KPHomeParsing::toRequestWithBookid(kBook, kType, kVersion);
            KPHomeParsing::isFreshResponse(reply, foundation::RunLoop::main().now());
            return reply;
          });
      break;
    default:
      keptRow(
          choice.rest,
          [](const std::string& text, const std::string& time) {
            NVDataBase::dataBase().addNVBookDetailCacheWithBookid(kBook, NVHomeParsing::kBookInfoCacheType, text,
                                                                  time, kVersion);
          },
          [] {
            const Value reply = NVHomeParsing::toRequestWithBookid(kBook, NVHomeParsing::kBookInfoCacheType, kVersion);
            readNovelInfo(reply);
            return reply;
          });
      break;
  }
}
