// One keyboard page of an emoticon package.
#pragma once

#include <memory>
#include <string>
#include <vector>

class TMEmoticon;

class TMEmoticonGroup {
 public:
  static std::shared_ptr<TMEmoticonGroup> initWithID(const std::string& ID);

  std::string ID;
  std::string group_name_cn;
  std::vector<std::shared_ptr<TMEmoticon>> emoticons;
};
