// The plaza works of the stand-in server and what users do with them, one
// store for the plaza lists and the work pages: the generated works (1-12
// and the plaza's 5001 onwards) with their pictures, comment floors and
// replies, praise, collections, shares, reports and deletions, the themes,
// theme follows and works published from the image editor. Every count a
// reply carries is counted from what the store holds. What users write is
// kept for the life of the server. Thread-safe: requests arrive on server
// threads; hold lock() while touching anything.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/foundation/Value.h"

namespace devserver {

struct PlazaPicture {
  std::string path;  // under the image server
  int width = 0;
  int height = 0;
};

struct PlazaReply {
  std::string id;
  std::string floorID;
  std::string userid;
  std::string username;
  std::string targetUserid;
  std::string targetUsername;
  std::string content;
  long long time = 0;
};

struct PlazaFloor {
  std::string id;
  std::string workID;
  int number = 0;
  std::string userid;
  std::string username;
  std::string userType = "0";
  std::string content;
  long long time = 0;
  std::vector<PlazaPicture> pictures;
  std::vector<PlazaReply> replies;
  std::set<std::string> praisedBy;
  long long support = 0;
};

struct PlazaTag {
  std::string id;
  std::string name;
  std::string userid;  // who gave it
  std::set<std::string> praisedBy;
  long long time = 0;
};

struct PlazaWork {
  std::string id;
  std::string userid;
  std::string author;
  std::string content;
  std::string themeID;
  std::string theme;  // the theme's title
  std::string serverID = "2015";  // the plaza picture server
  long long time = 0;
  std::vector<PlazaPicture> pictures;
  std::vector<std::string> praisers;  // newest first
  std::vector<PlazaTag> tags;
  long long sharedCount = 0;
  int plannedFloors = 0;  // generated on first use
  bool countsAsText = false;  // lists send its counts as texts
  bool deleted = false;
};

class FixtureData;

class PlazaWorkStore {
 public:
  // The owner of work 2, so tests can act as a work's owner.
  static constexpr const char* kOwnerOfWorkTwo = "7";
  // Floors of a comment page.
  static constexpr int kFloorPageSize = 10;

  PlazaWorkStore() = default;

  static std::string workPicturePath(const std::string& workID, int page);
  static std::string commentPicturePath(const std::string& pictureID);
  // A page of a work published from the image editor, as it was uploaded;
  // small is the form the lists show ("_s" before the extension).
  static std::string uploadedPagePath(const std::string& workID, int page, bool small = false);
  // A work picture's size by work and page.
  static PlazaPicture workPicture(const std::string& workID, int page);

  // Locks the store, generating its works from the fixtures on first use.
  std::unique_lock<std::mutex> lock(const FixtureData& data);

  PlazaWork* work(const std::string& id);
  // Works not deleted, newest first.
  std::vector<PlazaWork*> works();
  std::vector<PlazaWork*> worksOfTheme(const std::string& themeID);
  const std::vector<foundation::Value>& themes() const { return _themes; }
  std::string themeTitle(const std::string& themeID) const;
  std::vector<PlazaFloor>& floors(const std::string& workID);
  long long floorCount(const std::string& workID) const;
  PlazaFloor* floor(const std::string& id);
  // The floor holding the reply, or nullptr.
  PlazaFloor* floorOfReply(const std::string& replyID);
  std::string nextID() { return std::to_string(++_lastID); }

  // A work published from the image editor at time, as the newest work.
  PlazaWork& publish(PlazaWork work, long long time);
  // The next id of a published work.
  std::string nextWorkID() { return std::to_string(++_lastWorkID); }

  // Follows of themes ("0") and stars ("1"): (user, type, id).
  bool follows(const std::string& userid, const std::string& type, const std::string& id) const;
  void setFollow(const std::string& userid, const std::string& type, const std::string& id, bool follow);

  // The user's collection entries: entry id → work id. Every user starts
  // with works 3 and 5 collected, so the bookcase has plaza works to open.
  std::map<std::string, std::string>& collections(const std::string& userid);
  std::optional<std::string> collectionOf(const std::string& userid, const std::string& workID);

  // Pictures sent with comments: id → bytes; a pending comment by its id.
  struct PendingComment {
    std::string userid;
    std::string workID;
    std::string content;
    int pageCount = 0;
    std::vector<std::string> pictureIDs;
  };
  std::map<std::string, PendingComment>& pendingComments() { return _pending; }
  std::map<std::string, std::string>& commentPictures() { return _commentPictures; }

 private:
  void generate(const FixtureData& data);
  void generateFloors(const PlazaWork& work);
  void add(PlazaWork work);

  std::mutex _mutex;
  bool _generated = false;
  std::vector<PlazaWork> _works;
  // Where each work stands in _works, by id.
  std::map<std::string, std::size_t> _workIndex;
  std::vector<foundation::Value> _themes;
  std::set<std::string> _floorsMade;
  std::set<std::tuple<std::string, std::string, std::string>> _follows;
  int _lastWorkID = 6000;
  // The servers' present at the start: the floors end an hour before it.
  std::int64_t _presentTime = 0;
  std::map<std::string, std::vector<PlazaFloor>> _floors;
  std::map<std::string, std::map<std::string, std::string>> _collections;
  std::map<std::string, PendingComment> _pending;
  std::map<std::string, std::string> _commentPictures;
  long long _lastID = 50000;
};

}  // namespace devserver
