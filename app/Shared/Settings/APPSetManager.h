// The app settings store: Documents/APPSet.plist, an array of sections, each
// an array of row records {"title", "options"} ("options" is text).
//
// initializeUserAppSet() loads the file, making it anew from the bundle
// template "APPSet.plist" when it is missing, unreadable, or when its number
// of sections or its set of row titles differs from the template's; then it
// asks the server for the remind and rate-prompt configuration. The typed
// values are read from fixed positions (section, row):
//   (0,0) appMobileNetworkRemind          (1,0) appReadingOnlookersRemind
//   (0,1) appMobileNetWorkDownloadRemind  (1,1) appBarrageOpenedByDefault
//   (0,2) appPlazaCommentsRemind          (1,2) appWifiNetQuality
//                                         (1,3) appMobileNetQuality
// Switches are "0"/"1"; picture qualities "0" high, "1" normal, "2" smooth.
//
// A setter changes the record at once and writes the whole array to the file
// atomically on a background queue, then reads the file back and re-derives
// the typed values on the main thread (a read-back that a later change has
// overtaken is dropped). A failed write is only logged. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class APPSetManager {
 public:
  static APPSetManager& sharedAPPSetManager();
  // A fresh store, as at process start (tests).
  static void resetForTesting();
  // Documents/APPSet.plist of the current sandbox.
  static std::filesystem::path appSetPath();
  // The bundle template.
  static std::optional<std::filesystem::path> templatePath();

  // Loads (or rebuilds) the file, then sends the configuration requests once.
  void initializeUserAppSet();
  // Loads (or rebuilds) the file only.
  void loadAppSet();

  // The sections as stored.
  const foundation::Value& appSetArray() const { return _appSetArray; }
  // Sets the record's "options" to value at once and writes the file in the
  // background; an index outside the array changes nothing.
  void updateAppSetWithIndexPath(std::size_t section, std::size_t row, const std::string& value);

  // --- Switches ---
  // The reminder when reading on mobile data.
  bool appMobileNetworkRemind() const { return _appMobileNetworkRemind; }
  void setAppMobileNetworkRemind(bool remind);
  // The reminder before downloading on mobile data (off: no download on it).
  bool appMobileNetWorkDownloadRemind() const { return _appMobileNetWorkDownloadRemind; }
  void setAppMobileNetWorkDownloadRemind(bool remind);
  bool appPlazaCommentsRemind() const { return _appPlazaCommentsRemind; }
  void setAppPlazaCommentsRemind(bool remind);
  bool appReadingOnlookersRemind() const { return _appReadingOnlookersRemind; }
  void setAppReadingOnlookersRemind(bool remind);
  bool appBarrageOpenedByDefault() const { return _appBarrageOpenedByDefault; }
  void setAppBarrageOpenedByDefault(bool opened);

  // --- Picture qualities: 0 high, 1 normal, 2 smooth ---
  unsigned long appWifiNetQuality() const { return _appWifiNetQuality; }
  void setAppWifiNetQuality(unsigned long quality);
  unsigned long appMobileNetQuality() const { return _appMobileNetQuality; }
  void setAppMobileNetQuality(unsigned long quality);

  // --- Server configuration; unset until its reply arrives (read as 0) ---
  const std::optional<std::string>& appSetReadChapterA() const { return _appSetReadChapterA; }
  const std::optional<std::string>& appSetReadChapterB() const { return _appSetReadChapterB; }
  const std::optional<std::string>& appSetNotifyCount() const { return _appSetNotifyCount; }
  const std::optional<std::string>& appSetNotifyAgain() const { return _appSetNotifyAgain; }
  // Days after the first launch before the rate prompt; 0 until known.
  int appSetRequestPraiseAfterDay() const { return _appSetRequestPraiseAfterDay; }

  // Applies the "data" of a remind configuration reply with "code" 0.
  void applyRemindConfig(const foundation::Value& reply);
  // Applies the "data" of a rate-prompt configuration reply with "code" 0.
  void applyPraiseConfig(const foundation::Value& reply);

  // Positions of the typed rows.
  struct Position {
    std::size_t section;
    std::size_t row;
  };
  static constexpr Position kMobileNetworkRemind{0, 0};
  static constexpr Position kMobileNetWorkDownloadRemind{0, 1};
  static constexpr Position kPlazaCommentsRemind{0, 2};
  static constexpr Position kReadingOnlookersRemind{1, 0};
  static constexpr Position kBarrageOpenedByDefault{1, 1};
  static constexpr Position kWifiNetQuality{1, 2};
  static constexpr Position kMobileNetQuality{1, 3};

 private:
  APPSetManager() = default;

  void setSwitch(Position position, bool on);
  void setQuality(Position position, unsigned long quality);
  void deriveTypedValues();
  void writeInBackground();

  foundation::Value _appSetArray = foundation::Value::array();
  std::uint64_t _writeGeneration = 0;
  bool _configurationRequested = false;

  bool _appMobileNetworkRemind = true;
  bool _appMobileNetWorkDownloadRemind = true;
  bool _appPlazaCommentsRemind = true;
  bool _appReadingOnlookersRemind = true;
  bool _appBarrageOpenedByDefault = true;
  unsigned long _appWifiNetQuality = 0;
  unsigned long _appMobileNetQuality = 1;

  std::optional<std::string> _appSetReadChapterA;
  std::optional<std::string> _appSetReadChapterB;
  std::optional<std::string> _appSetNotifyCount;
  std::optional<std::string> _appSetNotifyAgain;
  int _appSetRequestPraiseAfterDay = 0;
};
