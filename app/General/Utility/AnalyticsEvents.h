// The app's events on the analytics service: a plain event, a page-view
// (PV) event sent every time, a unique-visitor (UV) event sent once per
// calendar day for each attribute pair, and the PV + UV pair.
//
// The once-a-day memory is the event store (UVDataBase), so it lasts across
// launches. Main thread only.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

class AnalyticsEvents {
 public:
  static void kp_eventWithEventID(const std::string& eventID);
  // With the attributes and a counter of 1.
  static void kp_eventPV(const std::string& eventID, const foundation::Value& attributes);
  // attributes must hold exactly one pair; the event is sent when that pair
  // was not sent yet on the current calendar day (device time zone).
  static void kp_eventUV(const std::string& eventID, const foundation::Value& attributes);
  // kp_eventPV with pvEventID, then kp_eventUV with uvEventID.
  static void kp_eventPV(const std::string& pvEventID, const std::string& uvEventID,
                         const foundation::Value& attributes);
};
