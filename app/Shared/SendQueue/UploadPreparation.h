// The reply to preparing an upload (a plaza work's pages or a comment's
// pictures): where the pages go and what each page request carries.
#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

struct UploadPreparation {
  std::string upServer;
  std::string worksID;
  std::string test;
  std::string srcServerID;
  // The server already holds every page: nothing is left to send.
  bool takenWhole = false;

  // None unless the reply has code 0.
  static std::optional<UploadPreparation> read(const foundation::Value& reply);
};
