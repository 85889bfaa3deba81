// The speech-bubble tool of an edit page: adds bubbles to the canvas,
// follows the selected one, hands it the bar's font-size and style choices,
// and opens the text entry when the selected bubble is tapped again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/ImageEditor/Controller/BaseTool.h"
#include "platform/foundation/Subscription.h"
#include "platform/ui/Forward.h"

class DialogView;
class TextInputView;

class TextTool : public BaseTool {
 public:
  explicit TextTool(const std::shared_ptr<ui::View>& workingView);
  ~TextTool() override;

  void readyToReceiveNotification();
  void addTextView();
  void changeDialogViewFontSizeWithIncrement(std::int64_t increment);
  void changeDialogViewStyleWithIndex(std::int64_t index);
  void beginTextEditting();
  void setActive(bool active) override;

  std::shared_ptr<DialogView> selectedDialogView() const { return _selectedDialogView.lock(); }
  std::shared_ptr<TextInputView> textInputView();
  // Called when the selected bubble changes (nullptr: none).
  std::function<void(const std::shared_ptr<DialogView>&)> onSelectedDialogViewChange;

 private:
  void setSelectedDialogView(const std::shared_ptr<DialogView>& bubble);

  std::weak_ptr<ui::View> _workingView;
  std::weak_ptr<DialogView> _selectedDialogView;
  std::shared_ptr<TextInputView> _textInputView;
  foundation::Subscription _didChange;
  foundation::Subscription _didTap;
};
