// The My tab's requests of the stand-in servers: counts, coins and points,
// the day's sign-in, personal home pages, follows and fans, the profile
// (sex, labels, region), the region list, feedback with its conversations,
// and avatar uploads (served back from the image server, as are the drawn
// pictures of accounts opened since the start). Nicknames, pictures, sex and
// levels are the server's People's.
//
// Each registration keeps what users write for its life: seeded from the
// fixture users, user i follows the next two users; every user has one
// suggestion with an operator's reply waiting.
#pragma once

#include <memory>

namespace devserver {

class PersonWorks;
class RequestRouter;

namespace ProfileReplyCode {
inline constexpr int kUnknownUser = 3;
inline constexpr int kAlreadySigned = 2;
inline constexpr int kAlreadyFollowing = 50;
inline constexpr int kBadValue = 10;
}  // namespace ProfileReplyCode

struct ProfileFixtures {
  static constexpr int kPageSize = 10;
};

// The follow and fans rows count each person's works.
void registerProfileRequests(RequestRouter& router, std::shared_ptr<const PersonWorks> works);

}  // namespace devserver
