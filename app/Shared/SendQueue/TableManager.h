// The upload queue of published works: the table "sendDataTable" of
// Documents/sendDatabase.sqlite, one row per work keyed by its pictures'
// folder. Main thread only.
#pragma once

#include <optional>
#include <vector>

#include "app/Shared/SendQueue/SendDataModel.h"

class TableManager {
 public:
  static void createTable();
  // Every row in table order; a row stored as uploading ("1") reads as
  // failed ("2"), so an upload that was cut off counts as failed. None when
  // the file cannot be opened.
  static std::optional<std::vector<SendDataModel>> getAllData();
  // Adds a work (the publish screen's part); a row with the same folder is
  // replaced. False when the row could not be stored.
  static bool addData(const SendDataModel& model);
  static void updateData(const SendDataModel& model);     // its uploadType
  static void updateWorksID(const SendDataModel& model);  // its worksID
  static void deleteData(const SendDataModel& model);
  // Closes the file; the next call opens the one of the current home folder.
  static void close();
};
