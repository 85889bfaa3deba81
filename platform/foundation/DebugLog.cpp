/*
 * Sends developer log lines to standard error or to the newest live Capture. debugLog() and
 * writef() both end in write(), which builds the line first and then picks its destination under
 * one process-wide mutex. That mutex also guards the silenced flag, the list of captures and the
 * lines inside each Capture, so lines() and clear() may run while other threads log.
 */
#include "platform/foundation/DebugLog.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace foundation {

namespace {

struct LogState {
  std::mutex mutex;
  bool silenced = false;
  std::vector<DebugLog::Capture*> captures;  // innermost last

  static LogState& shared() {
    static LogState state;
    return state;
  }
};

std::string_view lastPathComponent(std::string_view file) {
  const std::size_t slash = file.find_last_of('/');
  return slash == std::string_view::npos ? file : file.substr(slash + 1);
}

}  // namespace

std::string DebugLog::formatLine(std::string_view file, int line, std::string_view message) {
  std::string text(lastPathComponent(file));
  text += ':';
  text += std::to_string(line);
  text += '\t';
  text += message;
  text += '\n';
  return text;
}

void DebugLog::write(std::string_view file, int line, std::string_view message) {
  std::string text = formatLine(file, line, message);
  LogState& state = LogState::shared();
  std::lock_guard lock(state.mutex);
  // Checked before silenced, so a Capture still collects from a silenced log.
  if (!state.captures.empty()) {
    text.pop_back();
    state.captures.back()->_lines.push_back(std::move(text));
    return;
  }
  if (state.silenced) {
    return;
  }
  // Still under the lock, so lines from two threads can't mix.
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void DebugLog::writef(const char* file, int line, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::va_list copy;
  va_copy(copy, arguments);
  // This pass only measures. It uses up the list it is given, so it gets the copy and the second
  // pass reads the original.
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string message;
  // A format error gives a negative length; the line is then written with an empty message.
  if (length > 0) {
    // One extra place for the closing null: "12 books" measures 8, needs 9, and is cut back to 8.
    message.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(message.data(), message.size(), format, arguments);
    message.resize(static_cast<std::size_t>(length));
  }
  va_end(arguments);
  write(file ? file : "", line, message);
}

void DebugLog::setSilenced(bool silenced) {
  LogState& state = LogState::shared();
  std::lock_guard lock(state.mutex);
  state.silenced = silenced;
}

bool DebugLog::isSilenced() {
  LogState& state = LogState::shared();
  std::lock_guard lock(state.mutex);
  return state.silenced;
}

DebugLog::Capture::Capture() {
  LogState& state = LogState::shared();
  std::lock_guard lock(state.mutex);
  state.captures.push_back(this);
}

DebugLog::Capture::~Capture() {
  LogState& state = LogState::shared();
  std::lock_guard lock(state.mutex);
  // Removed by address, not popped, so captures may end in any order.
  state.captures.erase(std::remove(state.captures.begin(), state.captures.end(), this),
                       state.captures.end());
}

std::vector<std::string> DebugLog::Capture::lines() const {
  LogState& state = LogState::shared();
  std::lock_guard lock(state.mutex);
  return _lines;
}

void DebugLog::Capture::clear() {
  LogState& state = LogState::shared();
  std::lock_guard lock(state.mutex);
  _lines.clear();
}

void debugLog(std::source_location location, std::string_view message) {
  DebugLog::write(location.file_name(), static_cast<int>(location.line()), message);
}

void debugLog(std::string_view message, std::source_location location) {
  debugLog(location, message);
}

}  // namespace foundation
