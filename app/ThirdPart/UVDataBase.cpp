/*
 * Records which event and value pairs were stored and when, in one table reached through a
 * DataBaseFile. Opening, closing, queries and updates are handed to that object, and the
 * constructors differ only in how it learns its path. A pair may be stored several times, since
 * nothing in the table forbids it, so selecting takes the last row and deleting removes them all.
 */
#include "app/ThirdPart/UVDataBase.h"

#include <cstdio>

#include "app/ThirdPart/DataBaseFile.h"
#include "platform/foundation/ResultSet.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"

using foundation::ResultSet;
using foundation::Value;

namespace {

constexpr int kEventLayoutVersion = 1;

std::vector<TableLayout> eventTables() {
  return {{"eventTable",
           "CREATE TABLE IF NOT EXISTS eventTable(eventID text,eventValue text,time text)",
           {{"eventID", "text"}, {"eventValue", "text"}, {"time", "text"}},
           ""}};
}

}  // namespace

UVDataBase& UVDataBase::sharedUVDataBase() {
  static UVDataBase shared;
  return shared;
}

std::filesystem::path UVDataBase::defaultPath() {
  return foundation::Sandbox::documentsDirectory() / "Caches" / "event.db";
}

// The function itself is passed, not its result, so the path is worked out when DataBaseFile asks
// for it.
UVDataBase::UVDataBase()
    : _file(std::make_unique<DataBaseFile>(&UVDataBase::defaultPath, eventTables(), kEventLayoutVersion)) {}

UVDataBase::UVDataBase(std::filesystem::path file)
    : _file(std::make_unique<DataBaseFile>([file] { return file; }, eventTables(), kEventLayoutVersion)) {}

UVDataBase::~UVDataBase() = default;

bool UVDataBase::openDataBase() { return _file->open() != nullptr; }

void UVDataBase::closeDataBase() { _file->close(); }

Value UVDataBase::selectUVFromTheEventID(const std::string& eventID, const std::string& eventValue) {
  Value result = Value::object();
  // Each matching row overwrites the one before, so with ascending rowids the last one stands;
  // with no row the empty object does.
  _file->query("SELECT * FROM eventTable WHERE eventID=? and eventValue=? ORDER BY rowid", {eventID, eventValue},
               [&](const ResultSet& row) {
                 result = DataBaseFile::rowDictionary(
                     row, {{"eventID", "eventID"}, {"eventValue", "eventValue"}, {"time", "time"}});
               });
  return result;
}

void UVDataBase::addUVFromTheEventID(const std::string& eventID, const std::string& eventValue) {
  char time[32];
  // Rounds to the nearest second: 1700000000.6 is stored as "1700000001".
  std::snprintf(time, sizeof time, "%.0f", foundation::RunLoop::main().now());
  _file->update("INSERT INTO eventTable(eventID,eventValue,time) VALUES(?,?,?)", {eventID, eventValue, time});
}

void UVDataBase::delUVFromTheEventID(const std::string& eventID, const std::string& eventValue) {
  _file->update("DELETE FROM eventTable WHERE eventID=? and eventValue=?", {eventID, eventValue});
}
