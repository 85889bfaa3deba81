// What a row of the stand-in's data hands a screen it opens: a book of each
// kind with its first chapter, a comment on each, a person, a post, a work.
// The reply-failure sweep and the app's runner ("brimel --samples") open
// the route table's screens with it (ScreenOpenings).
#pragma once

#include <filesystem>

#include "platform/foundation/Value.h"

namespace devserver {

class FixtureData;

class ScreenSamples {
 public:
  // {"comic", "verticalComic", "novel": {"id", "title", "chapterID"},
  //  "comicComment", "verticalComment", "novelComment": a comment's record
  //  as a comment list row gives it, "person", "post", "work": ids,
  //  "plazaComment": {"cid", "commentid", "works_id", "replyUserName"}}.
  static foundation::Value of(const FixtureData& fixtures);
  // Writes of(fixtures) as JSON; false when the file cannot be written.
  static bool write(const FixtureData& fixtures, const std::filesystem::path& path);
};

}  // namespace devserver
