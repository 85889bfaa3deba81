/*
 * Derives a network status from a list of interfaces and follows how a monitor reports changes to
 * it. A new status can be read at once, but observers, the change handler and first-reachable
 * callbacks are called on a later turn of the main loop, so the tests drain the loop before
 * looking at what was heard. An override takes the place of the interfaces until it is cleared.
 * Observers stay registered only as long as their observation object lives.
 */
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

#include "testing/MainLoopFixture.h"

namespace net {
namespace {

using Interface = Reachability::Interface;

// Fills the fields by position, so a change in the order of Interface's members must be followed
// here. The result is a working interface with an address; the cases below clear running,
// hasAddress or up on copies, one at a time.
Interface up(std::string name, bool loopback = false, bool wireless = false) {
  return Interface{std::move(name), true, true, loopback, true, wireless};
}

TEST(ReachabilityClassifyTest, DerivesTheStatusFromInterfaces) {
  struct Case {
    const char* name;
    std::vector<Interface> interfaces;
    Reachability::Status expected;
  };
  Interface down = up("eth0");
  down.running = false;
  Interface noAddress = up("wlan0", false, true);
  noAddress.hasAddress = false;
  Interface loopbackDown = up("lo", true);
  loopbackDown.up = false;
  // eth0 and wwan0 are built with the same flags, so only the name can tell a modem from a wired
  // link. A wired link counts as ViaWiFi, and so does loopback alone, but loopback next to a modem
  // does not hide the modem.
  const Case cases[] = {
      {"nothing", {}, Reachability::NotReachable},
      {"loopback only", {up("lo", true)}, Reachability::ViaWiFi},
      {"loopback down", {loopbackDown}, Reachability::NotReachable},
      {"wired", {up("lo", true), up("eth0")}, Reachability::ViaWiFi},
      {"wireless", {up("lo", true), up("wlp2s0", false, true)}, Reachability::ViaWiFi},
      {"modem", {up("lo", true), up("wwan0")}, Reachability::ViaWWAN},
      {"ppp", {up("ppp0")}, Reachability::ViaWWAN},
      {"wifi beats modem", {up("wwan0"), up("wlan0", false, true)}, Reachability::ViaWiFi},
      {"link down", {down}, Reachability::NotReachable},
      {"no address", {noAddress}, Reachability::NotReachable},
  };
  for (const auto& c : cases) EXPECT_EQ(Reachability::classify(c.interfaces), c.expected) << c.name;
}

// The comparison relies on the order of the enumerators: the reachable statuses must stay at
// ViaWWAN or above.
TEST(ReachabilityClassifyTest, ReadsThisMachineAsReachable) {
  // Loopback at least is up here, and it counts.
  EXPECT_GE(Reachability::statusFromInterfaces(), Reachability::ViaWWAN);
}

TEST(ReachabilityClassifyTest, NamesAndFlags) {
  EXPECT_EQ(Reachability::statusNamed("none"), Reachability::NotReachable);
  EXPECT_EQ(Reachability::statusNamed("mobile"), Reachability::ViaWWAN);
  EXPECT_EQ(Reachability::statusNamed("wifi"), Reachability::ViaWiFi);
  EXPECT_EQ(Reachability::statusNamed("unknown"), Reachability::Unknown);
  // An unrecognised word gives no value, which differs from the word "unknown", a valid name for
  // the Unknown status.
  EXPECT_EQ(Reachability::statusNamed("fast"), std::nullopt);
  EXPECT_STREQ(Reachability::name(Reachability::ViaWWAN), "mobile");
  EXPECT_EQ(static_cast<int>(Reachability::Unknown), -1);
}

class ReachabilityTest : public MainLoopFixture {};

TEST_F(ReachabilityTest, StartsUnknownThenReportsTheFirstStatusOnALaterTurn) {
  auto reachability = Reachability::create();
  EXPECT_EQ(reachability->status(), Reachability::Unknown);
  EXPECT_FALSE(reachability->isReachable());
  std::vector<Reachability::Status> seen;
  auto observation = reachability->observe([&](Reachability::Status status) { seen.push_back(status); });
  reachability->startMonitoring();
  // The status is set inside startMonitoring, while the observer has heard nothing until the loop
  // is drained.
  EXPECT_TRUE(reachability->isReachable());
  EXPECT_TRUE(seen.empty());
  drain();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], reachability->status());
  reachability->stopMonitoring();
}

TEST_F(ReachabilityTest, AnOverrideWinsAndObserversHearEachChange) {
  auto reachability = Reachability::create();
  reachability->startMonitoring();
  // Delivers the first status before the observers are attached, so that it does not appear in
  // their lists.
  drain();
  std::vector<Reachability::Status> seen;
  std::vector<Reachability::Status> handled;
  auto observation = reachability->observe([&](Reachability::Status status) { seen.push_back(status); });
  reachability->setStatusChangeHandler([&](Reachability::Status status) { handled.push_back(status); });

  reachability->setOverrideStatus(Reachability::NotReachable);
  EXPECT_EQ(reachability->status(), Reachability::NotReachable);
  reachability->setOverrideStatus(Reachability::ViaWWAN);
  reachability->setOverrideStatus(Reachability::ViaWWAN);  // no change, no call
  drain();
  // Both changes were made before the drain and both are delivered, in order: waiting notices are
  // not merged into the latest one.
  EXPECT_EQ(seen, (std::vector<Reachability::Status>{Reachability::NotReachable, Reachability::ViaWWAN}));
  EXPECT_EQ(handled, seen);
  EXPECT_TRUE(reachability->isReachableViaWWAN());

  observation.cancel();
  reachability->setOverrideStatus(std::nullopt);  // back to the interfaces
  drain();
  EXPECT_EQ(seen.size(), 2u);
  // The handler is separate from the cancelled observation, so it also hears the move from mobile
  // back to the interfaces' status: three calls against the observer's two.
  EXPECT_EQ(handled.size(), 3u);
  EXPECT_EQ(reachability->status(), Reachability::statusFromInterfaces());
}

TEST_F(ReachabilityTest, FirstReachableRunsOnceWhenTheNetworkComesUp) {
  auto reachability = Reachability::create();
  reachability->setOverrideStatus(Reachability::NotReachable);
  int calls = 0;
  Reachability::Status at = Reachability::Unknown;
  reachability->whenFirstReachable([&](Reachability::Status status) {
    ++calls;
    at = status;
  });
  drain();
  EXPECT_EQ(calls, 0);
  reachability->setOverrideStatus(Reachability::ViaWiFi);
  drain();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(at, Reachability::ViaWiFi);
  // Losing the network and getting it back must not run the callback again; it is spent after the
  // first call.
  reachability->setOverrideStatus(Reachability::NotReachable);
  reachability->setOverrideStatus(Reachability::ViaWWAN);
  drain();
  EXPECT_EQ(calls, 1);

  int later = 0;
  reachability->whenFirstReachable([&](Reachability::Status) { ++later; });
  EXPECT_EQ(later, 0);  // already reachable: on the next turn
  drain();
  EXPECT_EQ(later, 1);
}

TEST_F(ReachabilityTest, TheNetworkFlagSetsTheSharedMonitor) {
  // The value may follow "=" or be the next argument, and arguments before the flag are passed
  // over. Without the flag, configure returns false.
  const char* arguments[] = {"brimel", "--home", "/tmp/x", "--network=mobile"};
  EXPECT_TRUE(Reachability::configure(4, arguments));
  EXPECT_EQ(Reachability::shared()->status(), Reachability::ViaWWAN);
  const char* spaced[] = {"brimel", "--network", "none"};
  EXPECT_TRUE(Reachability::configure(3, spaced));
  EXPECT_EQ(Reachability::shared()->status(), Reachability::NotReachable);
  const char* none[] = {"brimel"};
  EXPECT_FALSE(Reachability::configure(1, none));
  // The shared monitor is not owned by this test, so the override is lifted and waiting notices
  // are delivered before leaving, or later users would see them.
  Reachability::shared()->setOverrideStatus(std::nullopt);
  drain();
}

TEST_F(ReachabilityTest, ADroppedObservationIsNeverCalled) {
  auto reachability = Reachability::create();
  int calls = 0;
  {
    // The observation ends with this block, after the change but before the loop runs, so a notice
    // already waiting must be dropped too.
    auto observation = reachability->observe([&](Reachability::Status) { ++calls; });
    reachability->setOverrideStatus(Reachability::ViaWiFi);
  }
  drain();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace net
