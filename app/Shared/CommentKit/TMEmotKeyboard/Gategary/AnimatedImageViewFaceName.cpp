/*
 * Ties a token to an image view from outside the view, through one process-wide table that a
 * single mutex guards. Entries hold the view weakly, so a name doesn't prolong its view's life.
 */
#include "app/Shared/CommentKit/TMEmotKeyboard/Gategary/AnimatedImageViewFaceName.h"

#include <map>
#include <mutex>

#include "platform/ui/AnimatedImageView.h"

namespace {

struct FaceNameEntry {
  std::weak_ptr<const ui::AnimatedImageView> view;
  std::string name;
};

std::mutex& faceNameMutex() {
  static std::mutex mutex;
  return mutex;
}

// Keyed by the view's address; an entry whose view is gone is dropped.
std::map<const void*, FaceNameEntry>& faceNameTable() {
  static std::map<const void*, FaceNameEntry> table;
  return table;
}

void dropGoneFaceNames(std::map<const void*, FaceNameEntry>& table) {
  std::erase_if(table, [](const auto& item) { return item.second.view.expired(); });
}

}  // namespace

std::string AnimatedImageViewFaceName::name_chs(const std::shared_ptr<const ui::AnimatedImageView>& view) {
  if (!view) return {};
  std::lock_guard lock(faceNameMutex());
  auto& table = faceNameTable();
  auto found = table.find(view.get());
  // A new view can get the address of a freed one, so the entry counts only if its weak pointer
  // still leads to this very view.
  if (found == table.end() || found->second.view.lock() != view) return {};
  return found->second.name;
}

void AnimatedImageViewFaceName::setName_chs(const std::shared_ptr<ui::AnimatedImageView>& view, std::string name) {
  if (!view) return;
  std::lock_guard lock(faceNameMutex());
  auto& table = faceNameTable();
  // Sweeping on each write keeps names of gone views from piling up.
  dropGoneFaceNames(table);
  table[view.get()] = FaceNameEntry{view, std::move(name)};
}
