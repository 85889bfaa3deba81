// std::source_location for a standard library whose compiler lacks the
// built-in it needs (clang before 15 with libstdc++): included ahead of
// every source of the fuzz programs, it gives the same file and line.
#pragma once

#include <version>

#if !defined(__cpp_lib_source_location)
namespace std {

struct source_location {
  static constexpr source_location current(const char* file = __builtin_FILE(),
                                           const char* function = __builtin_FUNCTION(),
                                           unsigned line = __builtin_LINE(),
                                           unsigned column = __builtin_COLUMN()) noexcept {
    source_location location;
    location._file = file;
    location._function = function;
    location._line = line;
    location._column = column;
    return location;
  }
  constexpr const char* file_name() const noexcept { return _file; }
  constexpr const char* function_name() const noexcept { return _function; }
  constexpr unsigned line() const noexcept { return _line; }
  constexpr unsigned column() const noexcept { return _column; }

 private:
  const char* _file = "";
  const char* _function = "";
  unsigned _line = 0;
  unsigned _column = 0;
};

}  // namespace std
#endif
