// What a novel comment list does with a tapped button of its delete or
// report prompt: offline, a toast; the cancel button, nothing; otherwise the
// novel API's delete or report of the prompt's comment, sent as userid, with
// the toast of its success. deleted runs after a delete the server agreed to.
#pragma once

#include <functional>
#include <string>

namespace ui {
class AlertView;
class ViewController;
}  // namespace ui

namespace NVCommentListPrompt {

void answer(ui::ViewController& screen, const ui::AlertView& prompt, long buttonIndex, const std::string& userid,
            std::function<void()> deleted);

}  // namespace NVCommentListPrompt
