/*
 * Maps SendDataModel to rows of one table through a single shared DataBaseFile. Reads return
 * copies, so a changed model reaches the table just through the update methods, which find the row
 * by imagePathsStr. The upload engine relies on row order to send the oldest queued work first.
 */
#include "app/Shared/SendQueue/TableManager.h"

#include "app/ThirdPart/DataBaseFile.h"
#include "platform/foundation/Database.h"
#include "platform/foundation/Sandbox.h"

namespace {

constexpr int kSendQueueLayoutVersion = 1;

// Created on first use and shared by the methods below. The path is given as a function, so that
// opening again after close() can ask for the current Documents directory. The column list repeats
// the CREATE TABLE text, and the two must be changed together.
DataBaseFile& sendQueueFile() {
  static DataBaseFile file(
      [] { return foundation::Sandbox::documentsDirectory() / "sendDatabase.sqlite"; },
      {TableLayout{"sendDataTable",
                   "CREATE TABLE IF NOT EXISTS sendDataTable(imagePathsStr text,contentStr text,allPages text,"
                   "userid text,uploadType text,worksID text,themeID text)",
                   {{"imagePathsStr", "text"},
                    {"contentStr", "text"},
                    {"allPages", "text"},
                    {"userid", "text"},
                    {"uploadType", "text"},
                    {"worksID", "text"},
                    {"themeID", "text"}},
                   "imagePathsStr"}},
      kSendQueueLayoutVersion);
  return file;
}

std::string sendQueueColumn(const foundation::ResultSet& row, std::string_view name) {
  return foundation::stringValue(DataBaseFile::columnText(row, name));
}

}  // namespace

void TableManager::createTable() { sendQueueFile().open(); }

std::optional<std::vector<SendDataModel>> TableManager::getAllData() {
  std::vector<SendDataModel> rows;
  // Rowid order is the order of adding, which makes the table work as a queue.
  const bool read = sendQueueFile().query("select * from sendDataTable ORDER BY rowid", {}, [&](const auto& row) {
    SendDataModel model;
    model.imagePathsStr = sendQueueColumn(row, "imagePathsStr");
    model.contentStr = sendQueueColumn(row, "contentStr");
    model.allPages = sendQueueColumn(row, "allPages");
    model.userid = sendQueueColumn(row, "userid");
    model.uploadType = sendQueueColumn(row, "uploadType");
    // Changes the copy alone; the stored row keeps "1" until an update writes it.
    if (foundation::intValue(foundation::Value(model.uploadType)) == 1) model.uploadType = "2";
    model.worksID = sendQueueColumn(row, "worksID");
    model.theme_id = sendQueueColumn(row, "themeID");
    rows.push_back(std::move(model));
  });
  // None tells a failed read apart from an empty queue, which gives an empty vector.
  if (!read) return std::nullopt;
  return rows;
}

bool TableManager::addData(const SendDataModel& model) {
  auto& file = sendQueueFile();
  // The CREATE TABLE text declares no unique key, so deleting first is what keeps one row per
  // folder. One transaction joins both statements, and the insert runs only if the delete
  // succeeded. A work added again gets a new rowid and moves to the end of the queue.
  return file.transaction([&] {
    return file.update("delete from sendDataTable where imagePathsStr=?", {DataBaseFile::text(model.imagePathsStr)}) &&
           file.update("insert into sendDataTable(imagePathsStr,contentStr,allPages,userid,uploadType,worksID,themeID) "
                       "values(?,?,?,?,?,?,?)",
                       {DataBaseFile::text(model.imagePathsStr), DataBaseFile::text(model.contentStr),
                        DataBaseFile::text(model.allPages), DataBaseFile::text(model.userid),
                        DataBaseFile::text(model.uploadType), DataBaseFile::text(model.worksID),
                        DataBaseFile::text(model.theme_id)});
  });
}

// Other changed fields of the model are not stored, and a folder without a row changes nothing.
void TableManager::updateData(const SendDataModel& model) {
  sendQueueFile().update("update sendDataTable set uploadType=? where imagePathsStr=?",
                     {DataBaseFile::text(model.uploadType), DataBaseFile::text(model.imagePathsStr)});
}

void TableManager::updateWorksID(const SendDataModel& model) {
  sendQueueFile().update("update sendDataTable set worksID=? where imagePathsStr=?",
                     {DataBaseFile::text(model.worksID), DataBaseFile::text(model.imagePathsStr)});
}

void TableManager::deleteData(const SendDataModel& model) {
  sendQueueFile().update("delete from sendDataTable where imagePathsStr=?", {DataBaseFile::text(model.imagePathsStr)});
}

void TableManager::close() { sendQueueFile().close(); }
