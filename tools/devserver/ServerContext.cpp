/*
 * Holds the state handlers share and guards the settings, base URLs, uploads and hold counters
 * with one mutex. Getters return copies, so callers keep no reference into guarded data. One
 * condition variable serves both the held replies and the callers waiting for replies to be held,
 * so each waiter rechecks its own condition after a wake-up.
 */
#include "tools/devserver/ServerContext.h"

#include <algorithm>

#include "platform/foundation/Dates.h"
#include "tools/devserver/FixtureData.h"

namespace devserver {

// Members are built in declaration order: _clock before _chapterShop, and _taskRewards before
// _people, which take them. The lambda reaches _mutex and _baseURLs, both declared after _people,
// so it may be called only once construction is complete.
ServerContext::ServerContext(const FixtureData& fixtures, FixturePictures& pictures, ServerSecrets secrets,
                             LogSink log, ServerClock::Source clockSource)
    : _fixtures(fixtures),
      _pictures(pictures),
      _secrets(std::move(secrets)),
      _clock(fixtures.presentTime(), std::move(clockSource)),
      _chapterShop(fixtures, _clock),
      _collections(fixtures),
      _people(fixtures, _taskRewards, [this](std::string_view path) { return imageURL(path); }),
      _log(std::move(log)) {}

std::string ServerContext::baseURL(ServerRole role) const {
  std::lock_guard lock(_mutex);
  auto it = _baseURLs.find(role);
  return it == _baseURLs.end() ? std::string() : it->second;
}

void ServerContext::setBaseURL(ServerRole role, std::string url) {
  std::lock_guard lock(_mutex);
  _baseURLs[role] = std::move(url);
}

// Cuts the segment and its slash off the end: a base ending in "/abc/" loses 4 characters. The min
// keeps an unset, empty base from wrapping below zero.
std::string ServerContext::rootURL(ServerRole role) const {
  std::string base = baseURL(role);
  const std::size_t segment = base.size() - std::min(base.size(), pathSegment(role).size() + 1);
  return base.substr(0, segment);
}

std::string ServerContext::imageURL(std::string_view path) const { return baseURL(ServerRole::image) + std::string(path); }

void ServerContext::log(std::string_view line) const {
  if (_log) _log(line);
}

std::string ServerContext::setting(const std::string& name, const std::string& fallback) const {
  std::lock_guard lock(_mutex);
  auto it = _settings.find(name);
  return it == _settings.end() ? fallback : it->second;
}

// China is eight hours ahead of UTC, so the day changes at 16:00 UTC.
std::string ServerContext::today() const {
  const std::string set = setting("today");
  if (!set.empty()) return set;
  return foundation::Dates::format(static_cast<double>(_clock.now()), "yyyyMMdd", "Asia/Shanghai");
}

void ServerContext::clearSetting(const std::string& name) {
  std::lock_guard lock(_mutex);
  if (_settings.erase(name) > 0) ++_clears[name];
  _settingsChanged.notify_all();
}

void ServerContext::setSetting(const std::string& name, std::string value) {
  std::lock_guard lock(_mutex);
  _settings[name] = std::move(value);
  _settingsChanged.notify_all();
}

// A setting with an empty value still holds, since only its presence counts. The wait releases
// _mutex, which lets clearSetting run.
void ServerContext::waitWhileSet(const std::string& name) {
  std::unique_lock lock(_mutex);
  if (!_holdingAllowed || _settings.find(name) == _settings.end()) return;
  // Cleared once is let go, even when it is set again before this wakes.
  const std::uint64_t clears = _clears[name];
  const auto released = [&] {
    return !_holdingAllowed || _clears[name] != clears || _settings.find(name) == _settings.end();
  };
  ++_held;
  // Wakes waitForHeld, whose condition depends on _held.
  _settingsChanged.notify_all();
  _settingsChanged.wait(lock, released);
  --_held;
  _settingsChanged.notify_all();
}

std::size_t ServerContext::heldCount() const {
  std::lock_guard lock(_mutex);
  return _held;
}

bool ServerContext::waitForHeld(std::size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock lock(_mutex);
  return _settingsChanged.wait_for(lock, limit, [&] { return _held >= count; });
}

void ServerContext::setHoldingAllowed(bool allowed) {
  std::lock_guard lock(_mutex);
  _holdingAllowed = allowed;
  _settingsChanged.notify_all();
}

void ServerContext::keepUpload(UploadedFile file) {
  std::lock_guard lock(_mutex);
  _uploads.push_back(std::move(file));
}

std::vector<UploadedFile> ServerContext::uploads() const {
  std::lock_guard lock(_mutex);
  return _uploads;
}

}  // namespace devserver
