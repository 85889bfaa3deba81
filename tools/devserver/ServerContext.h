// What handlers share: the fixture data and pictures, the secrets, the base
// URLs the servers answer on, the log, and the files uploaded so far.
// Handlers run on the servers' threads; everything here is safe to use from
// several at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/ChapterShop.h"
#include "tools/devserver/DevRequest.h"
#include "tools/devserver/People.h"
#include "tools/devserver/ServerClock.h"
#include "tools/devserver/ServerRole.h"
#include "tools/devserver/ServerSecrets.h"
#include "tools/devserver/TaskRewards.h"
#include "tools/devserver/areas/CollectionStore.h"
#include "tools/devserver/areas/ComicCommentStore.h"

namespace devserver {

class FixtureData;
class FixturePictures;

class ServerContext {
 public:
  using LogSink = std::function<void(std::string_view line)>;

  // The clock starts at the fixtures' present; with a source it follows it.
  ServerContext(const FixtureData& fixtures, FixturePictures& pictures, ServerSecrets secrets, LogSink log,
                ServerClock::Source clockSource = {});

  const FixtureData& fixtures() const { return _fixtures; }
  FixturePictures& pictures() { return _pictures; }
  const ServerSecrets& secrets() const { return _secrets; }

  // "http://127.0.0.1:<port>/<segment>/" of a role; set once the ports are bound.
  std::string baseURL(ServerRole role) const;
  void setBaseURL(ServerRole role, std::string url);
  // "http://127.0.0.1:<port>/" of the port a role answers on.
  std::string rootURL(ServerRole role) const;
  // A picture of the image server: its base followed by path.
  std::string imageURL(std::string_view path) const;

  void log(std::string_view line) const;

  // Knobs a test or the command line may turn ("storeVersion", ...);
  // fallback when unset.
  std::string setting(const std::string& name, const std::string& fallback = "") const;
  void setSetting(const std::string& name, std::string value);
  void clearSetting(const std::string& name);
  // The server's day, "YYYYMMDD": the setting "today" when set, else the
  // date of the server's clock in China time. Daily tasks and sign-ins count
  // by it.
  std::string today() const;

  // Holds the calling handler thread while the setting is set: the reply goes
  // out once it is cleared, or at once when the server stops.
  void waitWhileSet(const std::string& name);
  // Replies held now; up to limit of real time until there are count of them
  // (a failure bound for tests, not a timing).
  std::size_t heldCount() const;
  bool waitForHeld(std::size_t count, std::chrono::milliseconds limit) const;
  // Lets every held reply go, and holds none until allowed again (the
  // server stops and starts).
  void setHoldingAllowed(bool allowed);

  // The one clock every reply's times come from.
  ServerClock& clock() { return _clock; }
  const ServerClock& clock() const { return _clock; }
  // Coins, bought chapters and pay orders of the users.
  ChapterShop& chapterShop() { return _chapterShop; }
  // The comic comments written, praised and deleted so far.
  ComicCommentStore& comicComments() { return _comicComments; }
  // The users' comic and novel collections.
  CollectionStore& collections() { return _collections; }
  // The daily tasks' rewards and the experience they earned.
  TaskRewards& taskRewards() { return _taskRewards; }
  // Every person's one profile: nickname, picture, sex and level.
  People& people() { return _people; }
  const People& people() const { return _people; }

  void keepUpload(UploadedFile file);
  std::vector<UploadedFile> uploads() const;

 private:
  const FixtureData& _fixtures;
  FixturePictures& _pictures;
  const ServerSecrets _secrets;
  ServerClock _clock;
  ChapterShop _chapterShop;
  ComicCommentStore _comicComments;
  CollectionStore _collections;
  TaskRewards _taskRewards;
  People _people;
  LogSink _log;
  mutable std::mutex _mutex;
  mutable std::condition_variable _settingsChanged;
  bool _holdingAllowed = true;
  std::size_t _held = 0;
  // How many times each setting was cleared.
  std::map<std::string, std::uint64_t> _clears;
  std::map<ServerRole, std::string> _baseURLs;
  std::map<std::string, std::string> _settings;
  std::vector<UploadedFile> _uploads;
};

}  // namespace devserver
