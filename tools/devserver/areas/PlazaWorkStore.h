// The plaza works of the stand-in server and what users do with them: the
// generated works with their pictures, comment floors and replies, praise,
// collections, shares, reports and deletions. What users write is kept for
// the life of the server. Thread-safe: requests arrive on server threads.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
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

struct PlazaWork {
  std::string id;
  std::string userid;
  std::string author;
  std::string content;
  std::string theme;
  long long time = 0;
  std::vector<PlazaPicture> pictures;
  std::vector<std::string> praisers;  // newest first
  long long sharedCount = 0;
  bool deleted = false;
};

class PlazaWorkStore {
 public:
  // The owner of work 2, so tests can act as a work's owner.
  static constexpr const char* kOwnerOfWorkTwo = "7";
  // Floors of a comment page.
  static constexpr int kFloorPageSize = 10;

  PlazaWorkStore();

  static std::string userName(const std::string& userid);
  static std::string workPicturePath(const std::string& workID, int page);
  static std::string commentPicturePath(const std::string& pictureID);
  // A work picture's size by work and page.
  static PlazaPicture workPicture(const std::string& workID, int page);

  std::mutex& mutex() { return _mutex; }
  PlazaWork* work(const std::string& id);
  std::vector<PlazaWork*> works();
  std::vector<PlazaFloor>& floors(const std::string& workID) { return _floors[workID]; }
  PlazaFloor* floor(const std::string& id);
  // The floor holding the reply, or nullptr.
  PlazaFloor* floorOfReply(const std::string& replyID);
  std::string nextID() { return std::to_string(++_lastID); }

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
  void generate();

  std::mutex _mutex;
  std::vector<PlazaWork> _works;
  std::map<std::string, std::vector<PlazaFloor>> _floors;
  std::map<std::string, std::map<std::string, std::string>> _collections;
  std::map<std::string, PendingComment> _pending;
  std::map<std::string, std::string> _commentPictures;
  long long _lastID = 50000;
};

}  // namespace devserver
