/*
 * Sends plain and page-view events straight through, while a unique-visitor event first asks the
 * event store when its attribute pair was last recorded. The lookup uses that pair and not the
 * event id, so two events carrying the same pair share one daily mark.
 */
#include "app/General/Utility/AnalyticsEvents.h"

#include <cstdlib>

#include "app/General/Categorys/NSDateUility.h"
#include "app/ThirdPart/UVDataBase.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/Analytics.h"

void AnalyticsEvents::kp_eventWithEventID(const std::string& eventID) { sdk::Analytics::shared().event(eventID); }

void AnalyticsEvents::kp_eventPV(const std::string& eventID, const foundation::Value& attributes) {
  sdk::Analytics::shared().event(eventID, attributes, 1);
}

void AnalyticsEvents::kp_eventUV(const std::string& eventID, const foundation::Value& attributes) {
  // Guards the begin() calls below, which need an element, and drops input with several pairs,
  // since one pair serves as the store key.
  if (!attributes.is_object() || attributes.size() != 1) return;
  const std::string key = attributes.begin().key();
  const std::string value = foundation::stringValue(attributes.begin().value());

  UVDataBase& store = UVDataBase::sharedUVDataBase();
  const foundation::Value row = store.selectUVFromTheEventID(key, value);
  if (foundation::hasKey(row, "time")) {
    const auto sentAt = static_cast<foundation::TimeInterval>(foundation::integerValue(row, "time"));
    if (NSDateUility::isSameDay(sentAt, foundation::RunLoop::main().now())) return;
    sdk::Analytics::shared().event(eventID, attributes, 1);
    // The old row goes before the new one is added, so the pair does not gather a row per day.
    store.delUVFromTheEventID(key, value);
  } else {
    sdk::Analytics::shared().event(eventID, attributes, 1);
  }
  store.addUVFromTheEventID(key, value);
}

void AnalyticsEvents::kp_eventPV(const std::string& pvEventID, const std::string& uvEventID,
                                 const foundation::Value& attributes) {
  kp_eventPV(pvEventID, attributes);
  kp_eventUV(uvEventID, attributes);
}
