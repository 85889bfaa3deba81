// The collection requests of the stand-in comic and novel servers: each
// user's collected comics and novels, kept for the life of the server, with
// their hit times (the user's last opening) and update-notice switches; the
// update checks, the merge upload of a logged-out collection and the hit
// reports. A book's update time is its fixture time plus kChapterStep for
// every chapter a test has added with giveFixtureBookNewChapter, so the
// app's update mark shows after the next check.
#pragma once

#include <string>

namespace devserver {

class RequestRouter;
class ServerContext;

namespace CollectionReplyCode {
inline constexpr int kNotLoggedIn = 3;
inline constexpr int kUnknownBook = 11;
inline constexpr int kAlreadyCollected = 14;
inline constexpr int kNotCollected = 15;
}  // namespace CollectionReplyCode

inline constexpr long long kChapterStep = 100;

// The book's update time moves on by one chapter (also reachable as
// "dev_new_chapter.php?bid=..." on the comic server).
void giveFixtureBookNewChapter(ServerContext& context, const std::string& bookId);
// The book's update time as the collection replies give it.
long long collectionUpdateTime(const ServerContext& context, const std::string& bookId);

}  // namespace devserver
