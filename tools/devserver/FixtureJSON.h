// Fixture records as the servers send them in replies.
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace devserver {

struct FixtureBook;
struct FixtureChapter;
struct FixtureUser;
struct FixtureComment;
class FixtureData;
class ServerContext;

class FixtureJSON {
 public:
  // A book in a list: its id (as "id", "bid" and "bookid"), title, cover
  // ("thumb"), author, tags, view type, update time, counts and the latest
  // chapter.
  static foundation::Value bookSummary(const FixtureBook& book, const ServerContext& context);
  static foundation::Value chapter(const FixtureChapter& chapter);
  static foundation::Value user(const FixtureUser& user, const ServerContext& context);
  static foundation::Value comment(const FixtureComment& comment, const ServerContext& context);
};

}  // namespace devserver
