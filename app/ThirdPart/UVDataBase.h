// The event store that makes once-a-day analytics events once a day:
// Documents/Caches/event.db with one table
// eventTable(eventID text, eventValue text, time text).
//
// The shared store opens its file on first use. Calls run on the main thread
// and never fail towards the caller: failures go to the debug log.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class DataBaseFile;

class UVDataBase {
 public:
  using Value = foundation::Value;

  static UVDataBase& sharedUVDataBase();
  // Documents/Caches/event.db of the sandbox current when it opens.
  static std::filesystem::path defaultPath();

  UVDataBase();
  explicit UVDataBase(std::filesystem::path file);
  ~UVDataBase();
  UVDataBase(const UVDataBase&) = delete;
  UVDataBase& operator=(const UVDataBase&) = delete;

  bool openDataBase();
  // The next call opens the file again, in the sandbox current then.
  void closeDataBase();

  // {"eventID", "eventValue", "time"} of the last matching row, or an empty
  // dictionary.
  Value selectUVFromTheEventID(const std::string& eventID, const std::string& eventValue);
  // Stores the pair with the current time of the main run loop's clock in
  // whole seconds since 1970.
  void addUVFromTheEventID(const std::string& eventID, const std::string& eventValue);
  // Removes every matching row.
  void delUVFromTheEventID(const std::string& eventID, const std::string& eventValue);

 private:
  std::unique_ptr<DataBaseFile> _file;
};
