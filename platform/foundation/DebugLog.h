// The developer log: one line "file:line<TAB>message" on standard error,
// where file is the last path component of the source file.
//
//   debugLog("page loaded");                        // where it is called from
//   DebugLog::writef(__FILE__, __LINE__, "%d books", count);
//
// Tests silence it or collect its lines with a DebugLog::Capture.
// Thread-safe; each line is written whole.
#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

class DebugLog {
 public:
  static void write(std::string_view file, int line, std::string_view message);
  static void writef(const char* file, int line, const char* format, ...)
      __attribute__((format(printf, 3, 4)));
  // The line as written, with its trailing newline.
  static std::string formatLine(std::string_view file, int line, std::string_view message);

  // A silenced log drops lines that no Capture collects.
  static void setSilenced(bool silenced);
  static bool isSilenced();

  // While alive, collects every line (without the newline) instead of
  // writing it; the newest live Capture gets them.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<std::string> lines() const;
    void clear();

   private:
    friend class DebugLog;
    std::vector<std::string> _lines;
  };
};

void debugLog(std::source_location location, std::string_view message);
void debugLog(std::string_view message, std::source_location location = std::source_location::current());

}  // namespace foundation
