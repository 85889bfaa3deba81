/*
 * Keeps the app's settings as sections of row records, serves them as typed values and stores them
 * in a property list. Loading takes the stored file while it still matches the bundle template,
 * and otherwise starts again from the template. A setter edits the record in memory, derives the
 * typed values again and queues a write, whose read-back returns to the main thread. The record
 * array is the source of the typed values, so each change to it must be followed by
 * deriveTypedValues. Server replies fill separate fields that are not written to the file.
 */
#include "app/Shared/Settings/APPSetManager.h"

#include <set>

#include "app/AppServices/AppShellRequests.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"

namespace {

using foundation::Value;

// The slot is built at first use. The read-back in writeInBackground compares against it to learn
// whether its store is still the shared one.
std::unique_ptr<APPSetManager>& sharedSlot() {
  static std::unique_ptr<APPSetManager> shared;
  return shared;
}

// One queue for the writes, so the file ends with the last change.
const foundation::dispatch::Queue& writeQueue() {
  static const foundation::dispatch::Queue queue = foundation::dispatch::makeSerialQueue("APPSetManager.write");
  return queue;
}

// The gate a value passes before it becomes _appSetArray. An empty array passes, as does an empty
// section, while one row that is not an object fails the whole value.
bool isSectionArray(const Value& value) {
  if (!value.is_array()) return false;
  for (const Value& section : value) {
    if (!section.is_array()) return false;
    for (const Value& row : section) {
      if (!row.is_object()) return false;
    }
  }
  return true;
}

// The row titles of every section, in order.
std::multiset<std::string> titlesOf(const Value& sections) {
  // A multiset keeps duplicates: two rows titled alike on one side and one on the other do not
  // compare equal.
  std::multiset<std::string> titles;
  for (const Value& section : sections) {
    for (const Value& row : section) titles.insert(foundation::stringValue(row, "title"));
  }
  return titles;
}

const Value* recordAt(const Value& sections, APPSetManager::Position position) {
  const Value& section = foundation::at(sections, position.section);
  const Value& row = foundation::at(section, position.row);
  return row.is_object() ? &row : nullptr;
}

// Any number but 0 means on. The fallback answers when the row or its "options" key is missing.
bool switchAt(const Value& sections, APPSetManager::Position position, bool fallback) {
  const Value* row = recordAt(sections, position);
  if (row == nullptr || !foundation::hasKey(*row, "options")) return fallback;
  return foundation::intValue(*row, "options") != 0;
}

// The range is tested while the number is still signed, since -1 cast to unsigned long would
// become a huge value. "2" gives 2, "3" gives the fallback.
unsigned long qualityAt(const Value& sections, APPSetManager::Position position, unsigned long fallback) {
  const Value* row = recordAt(sections, position);
  if (row == nullptr || !foundation::hasKey(*row, "options")) return fallback;
  int quality = foundation::intValue(*row, "options");
  return quality >= 0 && quality <= 2 ? static_cast<unsigned long>(quality) : fallback;
}

std::optional<std::string> textIn(const Value& data, const char* key) {
  const Value* value = foundation::find(data, key);
  if (value == nullptr || value->is_null()) return std::nullopt;
  return foundation::stringValue(*value);
}

}  // namespace

// The remind source is registered once per process through the static's initializer. Its lambda
// looks the store up at each call, so it follows a store that resetForTesting has put in place.
APPSetManager& APPSetManager::sharedAPPSetManager() {
  auto& slot = sharedSlot();
  if (!slot) slot.reset(new APPSetManager());
  // The screens' mobile-data reminder reads the switch from here on.
  static const bool remindSourceSet = (UIViewControllerKP_helper::setMobileNetworkRemindSource(
                                           [] { return sharedAPPSetManager().appMobileNetworkRemind(); }),
                                       true);
  (void)remindSourceSet;
  return *slot;
}

void APPSetManager::resetForTesting() { sharedSlot().reset(new APPSetManager()); }

std::filesystem::path APPSetManager::appSetPath() { return foundation::Sandbox::documentsDirectory() / "APPSet.plist"; }

std::optional<std::filesystem::path> APPSetManager::templatePath() {
  return foundation::Bundle::pathForResource("APPSet", "plist");
}

void APPSetManager::initializeUserAppSet() {
  loadAppSet();
  // The load above runs on each call, the requests once per store. The flag is set before any
  // answer comes, so a second call in the meantime does not send them twice.
  if (_configurationRequested) return;
  _configurationRequested = true;
  auto requests = AppShellRequests::shared();
  const std::string userid = UserManager::userid();
  // The handlers reach the store through the accessor and do not capture this, so a reply that
  // comes after a reset lands in the live store and not in a destroyed one.
  requests->getRemindConfig(userid, [](const Value& reply) { sharedAPPSetManager().applyRemindConfig(reply); },
                            nullptr);
  requests->getIosEvaluate(userid, [](const Value& reply) { sharedAPPSetManager().applyPraiseConfig(reply); },
                           nullptr);
}

void APPSetManager::loadAppSet() {
  std::optional<Value> templateArray;
  if (auto path = templatePath()) templateArray = foundation::PropertyList::readFile(*path);
  if (!templateArray || !isSectionArray(*templateArray)) {
    foundation::DebugLog::write(__FILE__, __LINE__, "APPSet template missing or unreadable");
    // An empty array stands in for the template, so the comparison below still has a value to work
    // on.
    templateArray = Value::array();
  }
  std::optional<Value> stored = foundation::PropertyList::readFile(appSetPath());
  // The shape is tested first because titlesOf walks the sections and rows. For example, a
  // template with sections of 3 and 4 rows and a stored file with 3 and 3 both have size 2, but 7
  // titles against 6 differ, so the file is made anew.
  bool usable = stored && isSectionArray(*stored) && stored->size() == templateArray->size() &&
                titlesOf(*stored) == titlesOf(*templateArray);
  if (usable) {
    _appSetArray = std::move(*stored);
  } else {
    _appSetArray = *templateArray;
    // The template's copy, made again at the next launch if lost; the user's
    // own changes are written synced (writeInBackground).
    if (!foundation::PropertyList::writeFile(appSetPath(), _appSetArray, foundation::PropertyList::Format::XML, 0644,
                                             foundation::FileManager::Durability::cached)) {
      foundation::DebugLog::write(__FILE__, __LINE__, "APPSet.plist could not be written");
    }
  }
  deriveTypedValues();
}

void APPSetManager::updateAppSetWithIndexPath(std::size_t section, std::size_t row, const std::string& value) {
  // The tests run from the outside in: the section index is proved before the section is looked
  // at, and its type before its size is taken.
  if (section >= _appSetArray.size() || !_appSetArray[section].is_array() || row >= _appSetArray[section].size()) {
    foundation::DebugLog::writef(__FILE__, __LINE__, "APPSet has no row %zu of section %zu", row, section);
    return;
  }
  _appSetArray[section][row]["options"] = value;
  deriveTypedValues();
  writeInBackground();
}

void APPSetManager::writeInBackground() {
  // Each change takes the next number. If changes 1 and 2 follow each other quickly, the read-back
  // of 1 finds the counter at 2 and is dropped, so it cannot undo the newer value.
  const std::uint64_t generation = ++_writeGeneration;
  APPSetManager* owner = this;
  // The block owns copies of the array and the path, so the queue never reads members that the
  // main thread may be changing. The owner pointer is only carried through here.
  writeQueue().async([snapshot = _appSetArray, path = appSetPath(), generation, owner] {
    if (!foundation::PropertyList::writeFile(path, snapshot, foundation::PropertyList::Format::XML)) {
      foundation::DebugLog::write(__FILE__, __LINE__, "APPSet.plist could not be written");
      return;
    }
    std::optional<Value> readBack = foundation::PropertyList::readFile(path);
    if (!readBack || !isSectionArray(*readBack)) return;
    foundation::dispatch::main().async([readBack = std::move(*readBack), generation, owner] {
      // The store may have been replaced (tests), or changed again since.
      auto& slot = sharedSlot();
      // The pointer is compared before it is followed, because after a reset it refers to a
      // destroyed store.
      if (slot.get() != owner || owner->_writeGeneration != generation) return;
      owner->_appSetArray = readBack;
      owner->deriveTypedValues();
    });
  });
}

// The fallbacks repeat the initial values of the fields in the header, so a store not yet loaded
// and one with missing rows answer alike. Change both together.
void APPSetManager::deriveTypedValues() {
  _appMobileNetworkRemind = switchAt(_appSetArray, kMobileNetworkRemind, true);
  _appMobileNetWorkDownloadRemind = switchAt(_appSetArray, kMobileNetWorkDownloadRemind, true);
  _appPlazaCommentsRemind = switchAt(_appSetArray, kPlazaCommentsRemind, true);
  _appReadingOnlookersRemind = switchAt(_appSetArray, kReadingOnlookersRemind, true);
  _appBarrageOpenedByDefault = switchAt(_appSetArray, kBarrageOpenedByDefault, true);
  _appWifiNetQuality = qualityAt(_appSetArray, kWifiNetQuality, 0);
  _appMobileNetQuality = qualityAt(_appSetArray, kMobileNetQuality, 1);
}

void APPSetManager::setSwitch(Position position, bool on) {
  updateAppSetWithIndexPath(position.section, position.row, on ? "1" : "0");
}

void APPSetManager::setQuality(Position position, unsigned long quality) {
  updateAppSetWithIndexPath(position.section, position.row, std::to_string(quality));
}

void APPSetManager::setAppMobileNetworkRemind(bool remind) { setSwitch(kMobileNetworkRemind, remind); }
void APPSetManager::setAppMobileNetWorkDownloadRemind(bool remind) { setSwitch(kMobileNetWorkDownloadRemind, remind); }
void APPSetManager::setAppPlazaCommentsRemind(bool remind) { setSwitch(kPlazaCommentsRemind, remind); }
void APPSetManager::setAppReadingOnlookersRemind(bool remind) { setSwitch(kReadingOnlookersRemind, remind); }
void APPSetManager::setAppBarrageOpenedByDefault(bool opened) { setSwitch(kBarrageOpenedByDefault, opened); }
void APPSetManager::setAppWifiNetQuality(unsigned long quality) { setQuality(kWifiNetQuality, quality); }
void APPSetManager::setAppMobileNetQuality(unsigned long quality) { setQuality(kMobileNetQuality, quality); }

// A refused reply leaves the earlier texts alone. In an accepted one, a key that is missing or
// null makes its field unset again.
void APPSetManager::applyRemindConfig(const Value& reply) {
  if (!AppShellRequests::isSuccess(reply)) return;
  const Value& data = foundation::dictValue(reply, "data");
  _appSetReadChapterA = textIn(data, "read_chapter_a");
  _appSetReadChapterB = textIn(data, "read_chapter_b");
  _appSetNotifyCount = textIn(data, "notify_count");
  _appSetNotifyAgain = textIn(data, "notify_again");
}

void APPSetManager::applyPraiseConfig(const Value& reply) {
  if (!AppShellRequests::isSuccess(reply)) return;
  // A value of 0 makes RequestPraiseViewController::isDue use its own default number of days.
  _appSetRequestPraiseAfterDay = foundation::intValue(foundation::dictValue(reply, "data"), "day");
}
