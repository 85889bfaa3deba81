/*
 * Keeps the marks in one dictionary of the standard user defaults; the writer asks the reader
 * first and stores only a new mark.
 */
#include "app/General/Categorys/NSUserDefaultsCoverViewKey.h"

#include "platform/foundation/UserDefaults.h"

bool NSUserDefaultsCoverViewKey::whetherTheKeyHaveSeted(const std::string& key) {
  const foundation::Value shown = foundation::UserDefaults::standardUserDefaults().dictionaryForKey(kCoverManagerKey);
  return foundation::boolValue(shown, key);
}

void NSUserDefaultsCoverViewKey::setValueForKey(const std::string& key) {
  if (whetherTheKeyHaveSeted(key)) return;
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  foundation::Value shown = defaults.dictionaryForKey(kCoverManagerKey);
  // Before the first mark there may be no dictionary to extend.
  if (!shown.is_object()) shown = foundation::Value::object();
  shown[key] = 1;
  // The whole dictionary is written back, so the other keys keep their marks.
  defaults.setObject(kCoverManagerKey, shown);
}
