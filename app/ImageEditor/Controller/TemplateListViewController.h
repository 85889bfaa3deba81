// The entry of the image editor: the storyboard templates as a grid of
// previews. Type "0" starts a new work in a new pager and offers the drafts
// box; type "1" hands a new page to the edit page that opened it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

class BaseEditorViewController;
class storyBoardModel;

class TemplateListViewController : public FatherViewController,
                                   public ui::CollectionViewDataSource,
                                   public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kTitle = "漫画编辑神器";

  static std::shared_ptr<TemplateListViewController> create();

  void setType(std::string type) { _type = std::move(type); }
  const std::string& type() const { return _type; }
  void setSbVCblock(std::function<void(const std::shared_ptr<BaseEditorViewController>&)> block) {
    _sbVCblock = std::move(block);
  }
  const std::vector<std::shared_ptr<storyBoardModel>>& dataArray() const { return _dataArray; }
  const std::shared_ptr<ui::CollectionView>& collectionView() const { return _collectionView; }
  // The grid's item size on a screen of this width.
  static foundation::Size itemSizeForWidth(double width);

  void viewDidLoad() override;
  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

 protected:
  TemplateListViewController() = default;

 private:
  void createBGImage();

  std::string _type;
  std::function<void(const std::shared_ptr<BaseEditorViewController>&)> _sbVCblock;
  std::vector<std::shared_ptr<storyBoardModel>> _dataArray;
  std::shared_ptr<ui::CollectionView> _collectionView;
  double _topBgImageH = 0;
};
