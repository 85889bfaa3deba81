// Starting and ending the app as the system would, from the program's
// options: the sandbox, the bundle, the servers and the reachability first,
// then the application delegate, the launch, and later pushes and links.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class AppDelegate;
struct RunnerOptions;

class AppSession {
 public:
  // What must hold before the app starts. The home folder: the option, else
  // BRIMEL_HOME, else the platform's default.
  static void configure(const RunnerOptions& options);
  // Removes what an earlier run left half-done: partial downloads (resume
  // data lives only as long as its launch) and the temporary files of
  // atomic writes at once, before any work begins; unfinished unpacks in the
  // background once the first frame is drawn. Part of configure().
  static void removeLeftoverFiles();
  // The temporary files that atomic writes cut short left in the folders the
  // app writes that way (the drafts box sweeps its own). Part of
  // removeLeftoverFiles(), so it runs before anything of this run writes;
  // a write under way in this process is passed over all the same.
  static void removeUnfinishedWrites();

  // Creates the application delegate, installs it and launches the app (with
  // the launch push when there is one).
  void launch(const RunnerOptions& options);
  // The pushes and links of the options, once the app runs.
  void deliver(const RunnerOptions& options);
  void terminate();
  // Pushes the route table's screen (ScreenOpenings) over the top screen of
  // the running app, as a row's tap does; false when it has no such screen.
  static bool openScreen(const std::string& maker, const foundation::Value& samples);

  std::shared_ptr<AppDelegate> delegate() const { return _delegate; }

 private:
  std::shared_ptr<AppDelegate> _delegate;
};
