/*
 * Works out whether the network is reached over a mobile link or another one, and tells observers
 * when the answer changes. The interfaces are read and classified into one status, over which an
 * override takes precedence. setStatus() stores a new status at once and posts notify() to the
 * main loop, which calls the observers. startMonitoring() takes a first reading and repeats it
 * whenever the kernel reports a link or address change over netlink.
 */
#include "platform/net/Reachability.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <system_error>

#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

namespace net {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// Compares the start of the name only, so wwan0 and ppp1 both match.
bool isModemLink(std::string_view name) {
  for (std::string_view prefix : {"wwan", "wwp", "ppp", "rmnet", "usb", "ccmni"}) {
    if (startsWith(name, prefix)) return true;
  }
  return false;
}

}  // namespace

// The netlink socket that tells of address and link changes.
struct Reachability::Monitor {
  int socket = -1;
  foundation::IoWatch watch;

  ~Monitor() {
    // The watch has to go before the descriptor is closed: the system may hand the same number to
    // the next file opened, and the watch would then follow that one.
    watch = foundation::IoWatch();
    if (socket >= 0) ::close(socket);
  }
};

// --- Observation ---------------------------------------------------------------

Reachability::Observation::~Observation() { cancel(); }

Reachability::Observation::Observation(Observation&& other) noexcept
    : _owner(std::move(other._owner)), _id(other._id) {
  // Only one object may hold a registration; with its owner cleared, the source's destructor
  // removes nothing.
  other._owner.reset();
}

Reachability::Observation& Reachability::Observation::operator=(Observation&& other) noexcept {
  if (this != &other) {
    // Ends the registration held so far, which would otherwise stay with no object left to cancel
    // it.
    cancel();
    _owner = std::move(other._owner);
    _id = other._id;
    other._owner.reset();
  }
  return *this;
}

// The owner is held weakly, so an observation may outlive it. A second call finds no owner and
// does nothing.
void Reachability::Observation::cancel() {
  if (auto owner = _owner.lock()) owner->removeObserver(_id);
  _owner.reset();
}

// --- Reachability ------------------------------------------------------------------

std::shared_ptr<Reachability> Reachability::shared() {
  static const std::shared_ptr<Reachability> instance = create();
  return instance;
}

std::shared_ptr<Reachability> Reachability::create() {
  // The object must be owned by a shared_ptr: notify() calls shared_from_this(), which throws
  // without one.
  return std::shared_ptr<Reachability>(new Reachability());
}

Reachability::~Reachability() = default;

const char* Reachability::name(Status status) {
  switch (status) {
    case NotReachable: return "none";
    case ViaWWAN: return "mobile";
    case ViaWiFi: return "wifi";
    case Unknown: break;
  }
  return "unknown";
}

// Matches exactly and by case: "wifi" and "2" both give ViaWiFi, while "WiFi" gives nullopt.
std::optional<Reachability::Status> Reachability::statusNamed(std::string_view name) {
  if (name == "none" || name == "0") return NotReachable;
  if (name == "mobile" || name == "wwan" || name == "1") return ViaWWAN;
  if (name == "wifi" || name == "2") return ViaWiFi;
  if (name == "unknown" || name == "-1") return Unknown;
  return std::nullopt;
}

// Accepts "--network=wifi" and "--network wifi". A value that names no status is passed over, and
// the first one that does becomes the override and ends the scan.
bool Reachability::configure(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i] ? argv[i] : "";
    std::optional<std::string_view> value;
    if (startsWith(argument, "--network=")) {
      value = argument.substr(10);
    } else if (argument == "--network" && i + 1 < argc && argv[i + 1]) {
      value = std::string_view(argv[i + 1]);
    }
    if (!value) continue;
    if (auto status = statusNamed(*value)) {
      shared()->setOverrideStatus(*status);
      return true;
    }
  }
  return false;
}

// getifaddrs() lists an interface once per address, so the entries are merged by name. When it
// fails the list is empty, which classify() turns into NotReachable.
std::vector<Reachability::Interface> Reachability::readInterfaces() {
  std::map<std::string, Interface> byName;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return {};
  for (ifaddrs* item = list; item; item = item->ifa_next) {
    if (!item->ifa_name) continue;
    Interface& entry = byName[item->ifa_name];
    entry.name = item->ifa_name;
    entry.up = entry.up || (item->ifa_flags & IFF_UP);
    entry.running = entry.running || (item->ifa_flags & IFF_RUNNING);
    entry.loopback = entry.loopback || (item->ifa_flags & IFF_LOOPBACK);
    // ifa_addr may be null, and entries of other families, such as AF_PACKET, add their flags but
    // do not count as an address.
    if (item->ifa_addr && (item->ifa_addr->sa_family == AF_INET || item->ifa_addr->sa_family == AF_INET6)) {
      entry.hasAddress = true;
    }
  }
  ::freeifaddrs(list);
  std::vector<Interface> interfaces;
  for (auto& [name, entry] : byName) {
    // With an error_code, exists() reports a failure as false instead of throwing.
    std::error_code error;
    std::filesystem::path sys = std::filesystem::path("/sys/class/net") / name;
    entry.wireless = std::filesystem::exists(sys / "wireless", error) || std::filesystem::exists(sys / "phy80211", error);
    interfaces.push_back(entry);
  }
  return interfaces;
}

// An interface counts only when it is up, running and has an address. Whatever is neither loopback
// nor a modem link counts as Wi-Fi, a wired eth0 included, and Wi-Fi wins over mobile: eth0 with
// wwan0 gives ViaWiFi.
Reachability::Status Reachability::classify(const std::vector<Interface>& interfaces) {
  bool wifi = false, mobile = false, loopback = false;
  for (const auto& item : interfaces) {
    if (!item.up || !item.running || !item.hasAddress) continue;
    if (item.loopback) {
      loopback = true;
    } else if (!item.wireless && isModemLink(item.name)) {
      mobile = true;
    } else {
      wifi = true;
    }
  }
  if (wifi) return ViaWiFi;
  if (mobile) return ViaWWAN;
  return loopback ? ViaWiFi : NotReachable;
}

Reachability::Status Reachability::statusFromInterfaces() { return classify(readInterfaces()); }

void Reachability::startMonitoring() {
  if (_monitoring) return;
  _monitoring = true;
  _monitor = std::make_unique<Monitor>();
  _monitor->socket = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
  if (_monitor->socket >= 0) {
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (::bind(_monitor->socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      // This object owns the watch through _monitor, so a strong pointer in its callback would
      // keep the object alive for good.
      std::weak_ptr<Reachability> weak = weak_from_this();
      int socket = _monitor->socket;
      _monitor->watch = foundation::IoWatch::watch(socket, foundation::IoWatch::Readable, [weak, socket](int) {
        char buffer[8192];
        // The messages only signal that something changed. Reading until none is left lets a burst
        // of them cause a single refresh.
        while (::recv(socket, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
        }
        if (auto self = weak.lock()) self->refresh();
      });
    }
  }
  // Runs even when the socket could not be opened or bound, so there is still a first reading.
  refresh();
}

void Reachability::stopMonitoring() {
  _monitoring = false;
  _monitor.reset();
}

void Reachability::refresh() {
  _interfaceStatus = statusFromInterfaces();
  setStatus(_override.value_or(_interfaceStatus));
}

void Reachability::setOverrideStatus(std::optional<Status> status) {
  _override = status;
  // Clearing the override goes back to the last reading while monitoring, else to Unknown.
  setStatus(_override.value_or(_monitoring ? _interfaceStatus : Unknown));
}

void Reachability::setStatus(Status status) {
  if (status == _status) return;
  _status = status;
  std::weak_ptr<Reachability> weak = weak_from_this();
  // The status travels by value, so two quick changes bring two notifications, each with its own
  // status.
  foundation::RunLoop::postToMain([weak, status] {
    if (auto self = weak.lock()) self->notify(status);
  });
}

void Reachability::notify(Status status) {
  // An observer may release the last outside reference to this object; this one keeps it alive
  // until the method ends.
  auto protector = shared_from_this();
  // Observers may add or remove others while they run, so the loop walks a copy. One removed
  // meanwhile is skipped by the check below, and one added waits for the next change.
  auto observers = _observers;
  for (const auto& [id, observer] : observers) {
    bool stillThere = std::any_of(_observers.begin(), _observers.end(),
                                  [&, id = id](const auto& item) { return item.first == id; });
    if (stillThere && observer) observer(status);
  }
  if (_changeHandler) {
    // Copied so that the handler may replace itself while it runs.
    Observer handler = _changeHandler;
    handler(status);
  }
  // Compares with the current status because this notification may be late: if Wi-Fi has gone
  // again by now, the callbacks stay queued.
  if ((status == ViaWWAN || status == ViaWiFi) && status == _status) {
    // Taken out of the member first, so each runs once and may register another without disturbing
    // this loop.
    auto callbacks = std::move(_firstReachable);
    _firstReachable.clear();
    for (auto& callback : callbacks) callback(status);
  }
}

// The caller must keep the returned Observation, since destroying it removes the observer.
Reachability::Observation Reachability::observe(Observer observer) {
  std::uint64_t id = ++_nextObserver;
  _observers.emplace_back(id, std::move(observer));
  return Observation(weak_from_this(), id);
}

void Reachability::removeObserver(std::uint64_t id) {
  _observers.erase(std::remove_if(_observers.begin(), _observers.end(), [&](const auto& item) { return item.first == id; }),
                   _observers.end());
}

void Reachability::setStatusChangeHandler(Observer handler) { _changeHandler = std::move(handler); }

void Reachability::whenFirstReachable(Observer callback) {
  if (!callback) return;
  if (isReachable()) {
    std::weak_ptr<Reachability> weak = weak_from_this();
    // Posted rather than called here, and given the status that holds when it runs.
    foundation::RunLoop::postToMain([weak, callback = std::move(callback)] {
      if (auto self = weak.lock()) callback(self->status());
    });
    return;
  }
  _firstReachable.push_back(std::move(callback));
}

}  // namespace net
