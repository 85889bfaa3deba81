// A fresh home folder for one test: the Sandbox points at it while the
// object lives, the shared user defaults start empty, and the folder is
// removed afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"

namespace testsupport {

class TemporarySandbox {
 public:
  TemporarySandbox() : _previousHome(foundation::Sandbox::homeDirectory()) {
    std::error_code error;
    auto base = std::filesystem::temp_directory_path(error);
    std::string pattern = ((error ? std::filesystem::path("/tmp") : base) / "brimel-home-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "could not make a temporary home folder";
      return;
    }
    _home = std::filesystem::path(pattern);
    foundation::Sandbox::setHomeDirectory(_home);
    foundation::UserDefaults::resetStandardUserDefaults();
  }

  ~TemporarySandbox() {
    foundation::UserDefaults::resetStandardUserDefaults();
    foundation::Sandbox::setHomeDirectory(_previousHome);
    if (!_home.empty()) {
      std::error_code error;
      std::filesystem::remove_all(_home, error);
    }
  }

  TemporarySandbox(const TemporarySandbox&) = delete;
  TemporarySandbox& operator=(const TemporarySandbox&) = delete;

  const std::filesystem::path& home() const { return _home; }
  // A path inside the home folder.
  std::filesystem::path path(std::string_view relative) const { return _home / relative; }

 private:
  std::filesystem::path _previousHome;
  std::filesystem::path _home;
};

}  // namespace testsupport
