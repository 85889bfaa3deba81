// An edit page laid out from a storyboard template: one picture panel per
// panel of the template, each with its outline; saved as "%lu.sb". Without
// a template it is an empty page (the pager's placeholder).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/ImageEditor/Controller/BaseEditorViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActionSheet.h"

class EditViewCacheModel;

class StoryBoardViewController : public BaseEditorViewController, public ui::ActionSheetDelegate {
 public:
  static std::shared_ptr<StoryBoardViewController> create();
  static std::shared_ptr<StoryBoardViewController> getInstanceWithModel(const EditViewCacheModel& model);

  void setStoryBoardStyleIndex(std::int64_t index) { _storyBoardStyleIndex = index; }
  std::int64_t storyBoardStyleIndex() const { return _storyBoardStyleIndex; }
  // The template ("SuperViewInfo", "SubViewArray"): builds the panels and tools.
  void setPlistDic(const foundation::Value& plistDic);
  const std::vector<std::shared_ptr<ZivovImageEditView>>& editViewArray() const { return _editViewArray; }

  std::shared_ptr<EditViewCacheModel> cacheModel() const;
  DraftPageRecord archiveWithPath(std::size_t index) override;

  void longPerssWithEditView(ZivovImageEditView& panel) override;
  void clickedButtonAtIndex(ui::ActionSheet& sheet, long index) override;

 protected:
  StoryBoardViewController() = default;

 private:
  void initResource();

  std::int64_t _storyBoardStyleIndex = 0;
  foundation::Value _plistDic;
  std::vector<std::shared_ptr<ZivovImageEditView>> _editViewArray;
  std::weak_ptr<ZivovImageEditView> _menuPanel;
};
