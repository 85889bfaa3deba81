/*
 * Drives the application through launch, background, foreground, activation and termination, and
 * checks what each step leaves in the screen brightness, the user defaults, the notifications and
 * the sandbox's files. Tests of launch itself set up the brightness, defaults, observers or
 * leftover files first, because the work they check happens during launch(). The later events then
 * go to the shared application object in the order a user would cause them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ImageEditor/Controller/ArchiveManager.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "tests/app/Shell/ShellTestSupport.h"

namespace {

namespace fs = std::filesystem;

class LifeCycleTest : public ShellTestFixture {
 protected:
  static double screen() { return ui::Screen::mainScreen().brightness(); }
  static void setScreen(double brightness) { ui::Screen::mainScreen().setBrightness(brightness); }
  static foundation::UserDefaults& defaults() { return foundation::UserDefaults::standardUserDefaults(); }
  // The system's brightness as last stored, kept apart from the reader's own under
  // key_CustomLight.
  static double saved() { return defaults().doubleForKey("key_SystemLight"); }
};

TEST_F(LifeCycleTest, FirstLaunchSavesTheSystemBrightnessAsTheCustomOne) {
  setScreen(0.7);
  launch();
  EXPECT_DOUBLE_EQ(saved(), 0.7);
  EXPECT_EQ(defaults().stringForKey("key_UseSystemLight"), "YES");
  EXPECT_DOUBLE_EQ(defaults().doubleForKey("key_CustomLight"), 0.7);
}

TEST_F(LifeCycleTest, ALaterLaunchKeepsTheReadersChoice) {
  defaults().setString("key_UseSystemLight", "NO");
  defaults().setDouble("key_CustomLight", 0.2);
  // Differs from the stored 0.2, so a launch that overwrote the reader's value would show.
  setScreen(0.6);
  launch();
  EXPECT_DOUBLE_EQ(saved(), 0.6);
  EXPECT_EQ(defaults().stringForKey("key_UseSystemLight"), "NO");
  EXPECT_DOUBLE_EQ(defaults().doubleForKey("key_CustomLight"), 0.2);
}

TEST_F(LifeCycleTest, LeavingRestoresTheSystemBrightnessAndComingBackSavesItAgain) {
  // Declared before the subscription, so it is destroyed after it: the observer writes to it by
  // reference.
  int readLight = 0;
  auto subscription = foundation::NotificationCenter::defaultCenter().addObserver(
      "readLight", [&](const foundation::Notification&) { ++readLight; });
  setScreen(0.8);
  auto app = ui::Application::shared();
  launch();
  EXPECT_EQ(readLight, 1);  // becoming active at launch

  setScreen(0.1);  // a reader dims the screen
  app->enterBackground();
  // The 0.8 stored at launch comes back, not the reader's 0.1.
  EXPECT_DOUBLE_EQ(screen(), 0.8);

  setScreen(0.5);  // the user changes it outside the app
  app->enterForeground();
  // Checked before becomeActive(), so entering the foreground alone must have stored the new
  // value.
  EXPECT_DOUBLE_EQ(saved(), 0.5);
  app->becomeActive();
  EXPECT_DOUBLE_EQ(saved(), 0.5);
  EXPECT_EQ(readLight, 2);

  // No enterBackground() comes first, so terminating must itself restore the brightness, to the
  // 0.5 stored last and not launch's 0.8.
  setScreen(0.3);
  app->terminate();
  EXPECT_DOUBLE_EQ(screen(), 0.5);
}

TEST_F(LifeCycleTest, ReadLightCarriesTheDelegate) {
  const void* sender = nullptr;
  auto subscription = foundation::NotificationCenter::defaultCenter().addObserver(
      "readLight", [&](const foundation::Notification& note) { sender = note.sender; });
  launch();
  EXPECT_EQ(sender, appDelegate.get());
}

TEST_F(LifeCycleTest, EnteringTheForegroundRechecksAPayAppOrder) {
  int rechecks = 0;
  AppServices::shared().recheckPayAppOrder = [&] { ++rechecks; };
  launch();
  // A launch alone must not recheck, so the one counted below belongs to the return.
  EXPECT_EQ(rechecks, 0);
  ui::Application::shared()->enterBackground();
  ui::Application::shared()->enterForeground();
  EXPECT_EQ(rechecks, 1);
}

TEST_F(LifeCycleTest, ALaunchRemovesWhatAnInterruptedDraftSaveLeft) {
  const fs::path root = ArchiveManager::archiveRoot();
  const fs::path draft = root / "1765800000.000000";
  fs::create_directories(draft);
  ASSERT_TRUE(foundation::FileManager::writeAtomically(draft / "cover.png", "a cover"));
  fs::create_directories(root / ".1765800000.000000.new");
  // Holds an index but no cover, unlike the draft that must stay.
  fs::create_directories(root / "1765800009.000000");
  ASSERT_TRUE(foundation::FileManager::writeAtomically(root / "1765800009.000000" / "archiveIndex.idx", "9"));
  fs::create_directories(foundation::Sandbox::temporaryDirectory() / "ArchiveWrite" / "1765800000.000000.new0");

  launch();
  // The checks below read the disk, so pending archive writes must finish first.
  ArchiveManager::shareInstance().waitForWrites();
  EXPECT_EQ(foundation::FileManager::contentsOfDirectory(root), std::vector<std::string>{"1765800000.000000"});
  EXPECT_TRUE(fs::exists(draft / "cover.png"));
  EXPECT_FALSE(fs::exists(foundation::Sandbox::temporaryDirectory() / "ArchiveWrite"));
}

TEST_F(LifeCycleTest, TerminationClosesTheDatabasesAndDeletesTheTemporaryFiles) {
  launch();
  const fs::path novel = foundation::Sandbox::temporaryDirectory() / "NVNovel";
  const fs::path city = foundation::Sandbox::documentsDirectory() / "cityFile";
  fs::create_directories(novel / "bookID_3");
  std::ofstream(city) << "regions";
  // Same name as the temporary folder but under documents: it must survive, so the name alone must
  // not decide what is deleted.
  const fs::path kept = foundation::Sandbox::documentsDirectory() / "NVNovel";
  fs::create_directories(kept);

  ui::Application::shared()->terminate();
  EXPECT_FALSE(fs::exists(novel));
  EXPECT_FALSE(fs::exists(city));
  EXPECT_TRUE(fs::exists(kept));
  // Closed: the next use opens the file of the sandbox current then.
  testsupport::TemporarySandbox other;
  // With no file here yet, the one found after the next call proves that call opened a new
  // database; a connection still open to the old sandbox would create none.
  EXPECT_FALSE(fs::exists(DataBase::defaultPath()));
  DataBase::sharedDataBase().dataBaseVersion();
  EXPECT_TRUE(fs::exists(DataBase::defaultPath()));
  // Closes the database just opened in the second sandbox before that sandbox goes out of scope.
  closeDatabases();
}

}  // namespace
