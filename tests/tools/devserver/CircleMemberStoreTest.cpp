// The stand-in's assistant moderators and applications: only the master
// decides and revokes, a passed applicant becomes an assistant (and the
// roles follow), a circle holds at most ten assistants, and a user applies
// once, as a member who moderates nothing yet.
#include <gtest/gtest.h>

#include <string>

#include "tools/devserver/areas/CircleStore.h"

namespace {

using devserver::CircleStore;
using Change = CircleStore::MemberChange;

// This circle starts with twelve pending applications and two assistants, one of them user 301;
// the counts below build on that.
constexpr const char* kCircle = "801";

// The pending list is a copy, so the reference to its first entry stays valid while the store
// changes. The count goes from 12 to 11 with the pass and to 10 with the refusal.
TEST(CircleMemberStoreTest, OnlyTheMasterDecidesAndAPassMakesAnAssistant) {
  CircleStore store;
  const auto pending = store.pendingApplications(kCircle);
  ASSERT_EQ(pending.size(), 12u);
  const auto& newest = pending.front();
  EXPECT_EQ(store.roleOf(newest.userid, kCircle), "0");

  // Neither refused decision may settle the application, or the master's call after them would not
  // find it.
  EXPECT_EQ(store.decideApplication(CircleStore::kMemberUser, newest.id, true), Change::notMaster);
  EXPECT_EQ(store.decideApplication("301", newest.id, true), Change::notMaster) << "an assistant";
  ASSERT_EQ(store.decideApplication(CircleStore::kMasterUser, newest.id, true), Change::ok);
  EXPECT_EQ(store.roleOf(newest.userid, kCircle), "2");
  EXPECT_EQ(store.pendingApplications(kCircle).size(), 11u);
  // A decided application is gone, so deciding it again reports it as unknown instead of passing
  // it twice.
  EXPECT_EQ(store.decideApplication(CircleStore::kMasterUser, newest.id, true), Change::unknownApplication);

  // A refusal also takes the application off the list, but leaves the applicant's role as it was.
  const auto refused = store.pendingApplications(kCircle).front();
  ASSERT_EQ(store.decideApplication(CircleStore::kMasterUser, refused.id, false), Change::ok);
  EXPECT_EQ(store.roleOf(refused.userid, kCircle), "0");
  EXPECT_EQ(store.pendingApplications(kCircle).size(), 10u);

  EXPECT_EQ(store.revokeAssistant("301", kCircle, newest.userid), Change::notMaster);
  ASSERT_EQ(store.revokeAssistant(CircleStore::kMasterUser, kCircle, newest.userid), Change::ok);
  EXPECT_EQ(store.roleOf(newest.userid, kCircle), "0");
  // Revoking removes the role and not the membership, so a second revoke answers that the user is
  // no assistant.
  EXPECT_TRUE(store.isMember(newest.userid, kCircle));
  EXPECT_EQ(store.revokeAssistant(CircleStore::kMasterUser, kCircle, newest.userid), Change::notAssistant);
}

// mayApply() only answers and records nothing: the member user is told ok first and can still
// apply afterwards. From then on the pending application blocks another.
TEST(CircleMemberStoreTest, WhoMayApply) {
  CircleStore store;
  EXPECT_EQ(store.mayApply(CircleStore::kMemberUser, kCircle), Change::ok);
  EXPECT_EQ(store.mayApply(CircleStore::kMasterUser, kCircle), Change::alreadyModerator);
  EXPECT_EQ(store.mayApply("301", kCircle), Change::alreadyModerator);
  EXPECT_EQ(store.mayApply("103", kCircle), Change::alreadyApplied);
  EXPECT_EQ(store.mayApply("105", "802"), Change::notMember);
  EXPECT_EQ(store.mayApply("105", "999"), Change::unknownCircle);

  ASSERT_EQ(store.apply(CircleStore::kMemberUser, kCircle, "我想试试", 1000), Change::ok);
  EXPECT_EQ(store.apply(CircleStore::kMemberUser, kCircle, "再来一次", 1001), Change::alreadyApplied);
  // The new application stands ahead of those the store began with.
  EXPECT_EQ(store.pendingApplications(kCircle).front().userid, CircleStore::kMemberUser);
}

TEST(CircleMemberStoreTest, ACircleHoldsTenAssistants) {
  CircleStore store;
  // Two assistants to begin with: eight passes fill the circle.
  for (int n = 0; n < 8; ++n) {
    // The list is read anew on each turn, since a passed application leaves it and the front is
    // then the next one.
    const auto next = store.pendingApplications(kCircle).front();
    ASSERT_EQ(store.decideApplication(CircleStore::kMasterUser, next.id, true), Change::ok);
  }
  // Two to begin with and eight passes make ten, the limit.
  EXPECT_EQ(store.assistantsOf(kCircle).size(), CircleStore::kMaxAssistants);
  const auto waiting = store.pendingApplications(kCircle).front();
  // A pass refused for lack of room leaves the application pending, so the master can still refuse
  // it below. New applications are turned away too while the circle is full.
  EXPECT_EQ(store.decideApplication(CircleStore::kMasterUser, waiting.id, true), Change::circleFull);
  EXPECT_EQ(store.mayApply(CircleStore::kMemberUser, kCircle), Change::circleFull);
  // Refusing still works, and a revoke makes room again.
  EXPECT_EQ(store.decideApplication(CircleStore::kMasterUser, waiting.id, false), Change::ok);
  // Ten assistants become nine, which is enough for mayApply() to answer ok again.
  ASSERT_EQ(store.revokeAssistant(CircleStore::kMasterUser, kCircle, "301"), Change::ok);
  EXPECT_EQ(store.mayApply(CircleStore::kMemberUser, kCircle), Change::ok);
}

}  // namespace
