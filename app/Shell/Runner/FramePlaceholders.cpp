#include "app/Shell/Runner/FramePlaceholders.h"

#include <vector>

#include "platform/graphics/ShownPictures.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Query.h"

[[gnu::noinline]] void FramePlaceholders::countFrame() {
  using State = net::ImageTarget::LoadRecord::State;
  std::vector<std::string> arrived;
  bool again = false;
  bool first = false;
  for (const auto& window : ui::Application::shared()->windows()) {
    if (!window->isVisible()) continue;
    for (const auto& view : ui::testing::findAllVisible<ui::ImageView>(window)) {
      const auto& load = view->lastLoad();
      if (load.state == State::arrived) {
        // A picture whose place the frame left empty for the workers: shown
        // again as a placeholder when the frames showed that picture before
        // (a view given the same URL at another size gets a picture of its own).
        const auto& picture = view->image();
        if (picture && graphics::ShownPictures::shared().waits(*picture)) {
          (graphics::ShownPictures::shared().wasShown(*picture) ? again : first) = true;
        } else {
          arrived.push_back(load.url);
        }
      } else if (load.state == State::loading && view->image() == load.placeholder.lock()) {
        (_shown.contains(load.url) ? again : first) = true;
      }
    }
  }
  _shown.insert(arrived.begin(), arrived.end());
  ++_counts.frames;
  if (again) ++_counts.again;
  if (first) ++_counts.first;
}

FramePlaceholders::Counts FramePlaceholders::take() {
  const Counts counts = _counts;
  _counts = {};
  return counts;
}

std::string FramePlaceholders::describe(const Counts& counts) {
  return "placeholders: " + std::to_string(counts.again) + " frames showed a picture again as a placeholder, " +
         std::to_string(counts.first) + " one not shown yet (of " + std::to_string(counts.frames) + " frames)";
}
