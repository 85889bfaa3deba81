// Stand-in for the usage-analytics client library: page-view begin and
// end under a name, events by id, and events with attributes and a counter.
//
// The app starts the service once at launch with its app key and the
// channel it was distributed through; calls made before the start are kept
// as well, as the library queues them. The key is never logged.
//
// Nothing leaves the process: every call is written to the debug log and
// kept as a record that tests read back (records(), clearRecords()) or
// watch (setSink()); the newest kMaxRecords are kept. Thread-safe.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace sdk {

class Analytics {
 public:
  enum class Kind { beginPageView, endPageView, event, eventWithAttributes };

  struct Record {
    Kind kind = Kind::event;
    std::string name;              // page name or event id
    foundation::Value attributes;  // null without attributes
    int counter = 0;               // 0 without attributes
    bool operator==(const Record&) const = default;
  };
  using Sink = std::function<void(const Record&)>;

  static constexpr std::size_t kMaxRecords = 10'000;

  static Analytics& shared();
  // Forgets the start, the records and the sink (tests).
  static void resetForTesting();

  void start(std::string appKey, std::string channel);
  bool isStarted() const;
  std::string appKey() const;
  std::string channel() const;

  void beginLogPageView(const std::string& pageName);
  void endLogPageView(const std::string& pageName);
  void event(const std::string& eventID);
  void event(const std::string& eventID, const foundation::Value& attributes, int counter);

  std::vector<Record> records() const;
  // The event records (with or without attributes) of one event id.
  std::vector<Record> events(const std::string& eventID) const;
  void clearRecords();
  // Called with each record after it is kept; nullptr removes it.
  void setSink(Sink sink);

 private:
  void record(Record record);

  mutable std::mutex _mutex;
  std::string _appKey;
  std::string _channel;
  std::vector<Record> _records;
  Sink _sink;
};

}  // namespace sdk
