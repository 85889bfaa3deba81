/*
 * Counts reserved bytes against a capacity under one mutex. reserve() blocks until its bytes fit,
 * and the Reservation it returns hands them back through give() when released, which wakes the
 * waiters to check again.
 */
#include "platform/graphics/DecodeBudget.h"

namespace graphics {

DecodeBudget& DecodeBudget::shared() {
  static DecodeBudget* budget = new DecodeBudget(kSharedBytes);  // used by decodes until the process ends
  return *budget;
}

DecodeBudget::Reservation& DecodeBudget::Reservation::operator=(Reservation&& other) noexcept {
  if (this != &other) {
    release();
    _budget = other._budget;
    _bytes = other._bytes;
    other._budget = nullptr;
  }
  return *this;
}

void DecodeBudget::Reservation::release() {
  if (_budget) _budget->give(_bytes);
  // Cleared so that the bytes are given back only once.
  _budget = nullptr;
}

DecodeBudget::Reservation DecodeBudget::reserve(std::size_t bytes) {
  std::unique_lock lock(_mutex);
  // An oversized request also ends the wait, even if setCapacity() shrank the budget meanwhile,
  // and is refused below.
  _freed.wait(lock, [&] { return bytes > _capacity || _inUse + bytes <= _capacity; });
  if (bytes > _capacity) return {};
  _inUse += bytes;
  if (_inUse > _peak) _peak = _inUse;
  return Reservation(this, bytes);
}

void DecodeBudget::give(std::size_t bytes) {
  {
    std::lock_guard lock(_mutex);
    _inUse -= bytes;
  }
  // All are woken, as a single one might need more than was freed.
  _freed.notify_all();
}

std::size_t DecodeBudget::capacity() const {
  std::lock_guard lock(_mutex);
  return _capacity;
}

void DecodeBudget::setCapacity(std::size_t capacity) {
  {
    std::lock_guard lock(_mutex);
    _capacity = capacity;
  }
  _freed.notify_all();
}

std::size_t DecodeBudget::inUse() const {
  std::lock_guard lock(_mutex);
  return _inUse;
}

std::size_t DecodeBudget::peak() const {
  std::lock_guard lock(_mutex);
  return _peak;
}

void DecodeBudget::resetPeak() {
  std::lock_guard lock(_mutex);
  _peak = _inUse;
}

}  // namespace graphics
