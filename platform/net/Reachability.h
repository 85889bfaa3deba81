// Whether the network can be reached, and over what.
//
// Status: -1 unknown (before monitoring starts), 0 not reachable, 1 mobile
// data, 2 Wi-Fi. On Linux it comes from the machine's interfaces: an
// interface that is up and running with an address counts; a wireless one or
// a wired one is Wi-Fi, a modem link (wwan, ppp, usb tethering) is mobile
// data, and loopback alone still counts as Wi-Fi so the local servers stay
// usable. The kernel's address and link messages (a netlink socket watched on
// the run loop) trigger a new look. A status set by hand (tests, the app's
// --network flag) wins over the interfaces until cleared.
//
// Observers are called on the main run loop when the status changes, and
// once with the first status after monitoring starts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace net {

class Reachability : public std::enable_shared_from_this<Reachability> {
 public:
  enum Status : int { Unknown = -1, NotReachable = 0, ViaWWAN = 1, ViaWiFi = 2 };
  using Observer = std::function<void(Status status)>;

  // An observer's registration; dropping it ends the observation.
  class Observation {
   public:
    Observation() = default;
    ~Observation();
    Observation(Observation&& other) noexcept;
    Observation& operator=(Observation&& other) noexcept;
    Observation(const Observation&) = delete;
    Observation& operator=(const Observation&) = delete;
    void cancel();

   private:
    friend class Reachability;
    Observation(std::weak_ptr<Reachability> owner, std::uint64_t id) : _owner(std::move(owner)), _id(id) {}
    std::weak_ptr<Reachability> _owner;
    std::uint64_t _id = 0;
  };

  struct Interface {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool hasAddress = false;
    bool wireless = false;
  };

  // The app's monitor.
  static std::shared_ptr<Reachability> shared();
  static std::shared_ptr<Reachability> create();
  ~Reachability();

  Status status() const { return _status; }
  bool isReachable() const { return _status == ViaWWAN || _status == ViaWiFi; }
  bool isReachableViaWWAN() const { return _status == ViaWWAN; }
  bool isReachableViaWiFi() const { return _status == ViaWiFi; }

  // Reads the interfaces now, then follows their changes.
  void startMonitoring();
  void stopMonitoring();
  bool isMonitoring() const { return _monitoring; }

  Observation observe(Observer observer);
  // The one change callback the app sets (replaces the previous one).
  void setStatusChangeHandler(Observer handler);
  // Runs once, on a later turn, as soon as the status is 1 or 2 (now, if it is).
  void whenFirstReachable(Observer callback);

  // A status that wins over the interfaces; nullopt goes back to them.
  void setOverrideStatus(std::optional<Status> status);
  std::optional<Status> overrideStatus() const { return _override; }
  // "--network=none|mobile|wifi|unknown" (or "--network none") among the
  // arguments sets the override of the shared monitor; true when given.
  static bool configure(int argc, const char* const* argv);
  static std::optional<Status> statusNamed(std::string_view name);
  static const char* name(Status status);

  // The status the interfaces give, read now / from a list.
  static Status statusFromInterfaces();
  static Status classify(const std::vector<Interface>& interfaces);
  static std::vector<Interface> readInterfaces();

 private:
  Reachability() = default;
  void refresh();
  void setStatus(Status status);
  void notify(Status status);
  void removeObserver(std::uint64_t id);

  Status _status = Unknown;
  Status _interfaceStatus = Unknown;
  std::optional<Status> _override;
  bool _monitoring = false;
  struct Monitor;
  std::unique_ptr<Monitor> _monitor;
  std::vector<std::pair<std::uint64_t, Observer>> _observers;
  std::uint64_t _nextObserver = 0;
  Observer _changeHandler;
  std::vector<Observer> _firstReachable;
};

}  // namespace net
