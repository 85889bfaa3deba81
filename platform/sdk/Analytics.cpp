/*
 * Collects usage events in memory for later queries. The page and event calls each build a Record
 * and pass it to record(), which logs it, stores it under the mutex and then hands it to the sink.
 * Nothing there checks for start(), so events logged earlier are kept too.
 */
#include "platform/sdk/Analytics.h"

#include <utility>

#include "platform/foundation/DebugLog.h"

namespace sdk {

namespace {

std::string describe(const Analytics::Record& record) {
  switch (record.kind) {
    case Analytics::Kind::beginPageView:
      return "analytics: begin page " + record.name;
    case Analytics::Kind::endPageView:
      return "analytics: end page " + record.name;
    case Analytics::Kind::event:
      return "analytics: event " + record.name;
    case Analytics::Kind::eventWithAttributes:
      return "analytics: event " + record.name + " " + foundation::writeJSON(record.attributes) + " counter " +
             std::to_string(record.counter);
  }
  return {};
}

}  // namespace

Analytics& Analytics::shared() {
  static Analytics shared;
  return shared;
}

// Clears the one static object in place, so references from shared() stay valid.
void Analytics::resetForTesting() {
  Analytics& analytics = shared();
  std::lock_guard lock(analytics._mutex);
  analytics._appKey.clear();
  analytics._channel.clear();
  analytics._records.clear();
  analytics._sink = nullptr;
}

void Analytics::start(std::string appKey, std::string channel) {
  {
    std::lock_guard lock(_mutex);
    _appKey = std::move(appKey);
    _channel = std::move(channel);
  }
  foundation::debugLog("analytics: started");
}

bool Analytics::isStarted() const {
  std::lock_guard lock(_mutex);
  // Being started is judged by the key alone, so start() with an empty key still reads as not
  // started.
  return !_appKey.empty();
}

std::string Analytics::appKey() const {
  std::lock_guard lock(_mutex);
  return _appKey;
}

std::string Analytics::channel() const {
  std::lock_guard lock(_mutex);
  return _channel;
}

void Analytics::beginLogPageView(const std::string& pageName) { record({Kind::beginPageView, pageName, {}, 0}); }

void Analytics::endLogPageView(const std::string& pageName) { record({Kind::endPageView, pageName, {}, 0}); }

void Analytics::event(const std::string& eventID) { record({Kind::event, eventID, {}, 0}); }

void Analytics::event(const std::string& eventID, const foundation::Value& attributes, int counter) {
  record({Kind::eventWithAttributes, eventID, attributes, counter});
}

std::vector<Analytics::Record> Analytics::records() const {
  std::lock_guard lock(_mutex);
  return _records;
}

std::vector<Analytics::Record> Analytics::events(const std::string& eventID) const {
  std::lock_guard lock(_mutex);
  std::vector<Record> found;
  for (const Record& record : _records) {
    // Page views are left out even when a page shares its name with the event.
    if ((record.kind == Kind::event || record.kind == Kind::eventWithAttributes) && record.name == eventID) {
      found.push_back(record);
    }
  }
  return found;
}

void Analytics::clearRecords() {
  std::lock_guard lock(_mutex);
  _records.clear();
}

void Analytics::setSink(Sink sink) {
  std::lock_guard lock(_mutex);
  _sink = std::move(sink);
}

void Analytics::record(Record record) {
  foundation::debugLog(describe(record));
  Sink sink;
  {
    std::lock_guard lock(_mutex);
    // At the cap the older half goes in one step, so erasing from the front is rare. With a cap of
    // 10, the eleventh record drops the first five and six remain.
    if (_records.size() >= kMaxRecords) _records.erase(_records.begin(), _records.begin() + kMaxRecords / 2);
    _records.push_back(record);
    // Calling a copy after the lock is released lets the sink use records() or setSink() without
    // deadlock. A call already under way may therefore still reach a sink that setSink has just
    // replaced.
    sink = _sink;
  }
  if (sink) sink(record);
}

}  // namespace sdk
