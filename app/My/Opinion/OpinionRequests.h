// The feedback requests of the comic API: the user's suggestions (type "0",
// target "0") or one suggestion's conversation (type "1", its id), and
// writing a suggestion (target "0") or a message in its conversation.
#pragma once

#include <string>

#include "app/XFR/MHXfrBlocks.h"

class OpinionRequests {
 public:
  static void getReplies(const std::string& start, const std::string& targetid, const std::string& type,
                         MHXfrSuccessBlock success, MHXfrFailureBlock failure);
  static void write(const std::string& content, const std::string& targetid, MHXfrSuccessBlock success,
                    MHXfrFailureBlock failure);
};
