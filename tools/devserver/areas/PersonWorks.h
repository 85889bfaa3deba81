// A person's works as every list and count of the stand-in servers names
// them: the plaza works he published and his circle posts, one list, newest
// first. The star lists' and the follow lists' "work_num", the My page's
// post count, the personal page's works and the user's own post list all
// come from it, so a new post or work raises each of them at once.
//
// The rows come in the shape of the list that shows them: a circle post as
// a plaza work row (the personal and star pages) and a plaza work as a
// circle post row (the user's own post list).
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "tools/devserver/areas/CircleStore.h"

namespace devserver {

class FixtureData;
class PlazaWorkStore;
struct PlazaWork;

struct PersonWork {
  const PlazaWork* plaza = nullptr;  // in the locked plaza store
  std::optional<CirclePost> post;
  long long time = 0;
};

class PersonWorks {
 public:
  PersonWorks(std::shared_ptr<PlazaWorkStore> plaza, std::shared_ptr<CircleStore> circles);

  PlazaWorkStore& plaza() const { return *_plaza; }
  CircleStore& circles() const { return *_circles; }

  // Locks the plaza store (the circle store locks itself).
  std::unique_lock<std::mutex> lock(const FixtureData& fixtures) const;

  // The person's works, newest first; the caller holds lock().
  std::vector<PersonWork> ofLocked(const std::string& userid) const;
  // How many works the person has: the length of ofLocked.
  std::size_t count(const std::string& userid, const FixtureData& fixtures) const;

  // A circle post as the plaza lists send a work.
  static foundation::Value plazaRow(const CircleStore& circles, const CirclePost& post, const std::string& viewer,
                                    const ServerContext& context);
  // A plaza work as the circle lists send a post; the caller holds lock().
  foundation::Value circleRowLocked(const PlazaWork& work, const std::string& viewer,
                                    const ServerContext& context) const;

 private:
  const std::shared_ptr<PlazaWorkStore> _plaza;
  const std::shared_ptr<CircleStore> _circles;
};

}  // namespace devserver
