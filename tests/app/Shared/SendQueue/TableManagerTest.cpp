/*
 * Writes works to the upload queue's table, closes and reopens it as a restart would, and checks
 * what is read back.
 */
#include "app/Shared/SendQueue/TableManager.h"

#include <gtest/gtest.h>

#include "testing/TemporarySandbox.h"

namespace {

// State "3" is a work still waiting, which a restart leaves as it is.
SendDataModel queuedWork(const std::string& folder, const std::string& content) {
  SendDataModel model;
  model.imagePathsStr = folder;
  model.contentStr = content;
  model.allPages = "3";
  model.userid = "7";
  model.uploadType = "3";
  model.worksID = "0";
  model.theme_id = "21";
  return model;
}

class TableManagerTest : public ::testing::Test {
 protected:
  // The table's connection is static, so it is closed around each test; otherwise a test could go
  // on using a file from another sandbox.
  TableManagerTest() { TableManager::close(); }
  ~TableManagerTest() override { TableManager::close(); }
  testsupport::TemporarySandbox sandbox;
};

TEST_F(TableManagerTest, QueuedWorksSurviveARestartWithTheirTextUnchanged) {
  TableManager::createTable();
  // Quotes and SQL in the text must be stored as plain data, never run as part of the statement.
  EXPECT_TRUE(TableManager::addData(queuedWork("test/100", "it's \"quoted\"'); drop table sendDataTable;--")));
  EXPECT_TRUE(TableManager::addData(queuedWork("test/200", "")));
  // Names the second row's folder with a new state; the first row must keep its "3".
  SendDataModel running = queuedWork("test/200", "");
  running.uploadType = "1";
  TableManager::updateData(running);

  TableManager::close();  // the app quits
  TableManager::createTable();
  const auto rows = TableManager::getAllData();
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].contentStr, "it's \"quoted\"'); drop table sendDataTable;--");
  EXPECT_EQ((*rows)[0].theme_id, "21");
  EXPECT_EQ((*rows)[0].uploadType, "3");
  // An upload cut off by the restart reads as failed.
  EXPECT_EQ((*rows)[1].uploadType, "2");
  EXPECT_EQ((*rows)[1].contentStr, "");

  TableManager::deleteData((*rows)[0]);
  EXPECT_EQ(TableManager::getAllData()->size(), 1u);
}

}  // namespace
