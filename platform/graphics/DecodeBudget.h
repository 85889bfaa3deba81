// The memory the picture decodes in flight hold together. A decode reserves
// what it needs before it allocates its buffers: one that needs more than
// the whole budget is refused (the picture does not decode), one that needs
// more than is free now waits until decodes in flight give theirs back.
// Thread safe.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace graphics {

class DecodeBudget {
 public:
  // Enough for a few large pictures decoded whole at once, or for the
  // largest honest one decoded for display: an 8000 x 8000 progressive
  // JPEG keeps 192 MB of coefficients until its last scan. Most decodes
  // for display need far less.
  static constexpr std::size_t kSharedBytes = std::size_t{256} << 20;

  explicit DecodeBudget(std::size_t capacity) : _capacity(capacity) {}
  DecodeBudget(const DecodeBudget&) = delete;
  DecodeBudget& operator=(const DecodeBudget&) = delete;

  // The budget every decode reserves from.
  static DecodeBudget& shared();

  // Bytes held for one decode until it ends.
  class Reservation {
   public:
    Reservation() = default;
    ~Reservation() { release(); }
    Reservation(Reservation&& other) noexcept : _budget(other._budget), _bytes(other._bytes) {
      other._budget = nullptr;
    }
    Reservation& operator=(Reservation&& other) noexcept;
    explicit operator bool() const { return _budget != nullptr; }
    std::size_t bytes() const { return _bytes; }

   private:
    friend class DecodeBudget;
    Reservation(DecodeBudget* budget, std::size_t bytes) : _budget(budget), _bytes(bytes) {}
    void release();
    DecodeBudget* _budget = nullptr;
    std::size_t _bytes = 0;
  };

  // An empty reservation when bytes are more than the whole budget.
  Reservation reserve(std::size_t bytes);

  std::size_t capacity() const;
  void setCapacity(std::size_t capacity);
  std::size_t inUse() const;
  // The most held at once since the last resetPeak().
  std::size_t peak() const;
  void resetPeak();

 private:
  void give(std::size_t bytes);

  mutable std::mutex _mutex;
  std::condition_variable _freed;
  std::size_t _capacity;
  std::size_t _inUse = 0;
  std::size_t _peak = 0;
};

}  // namespace graphics
