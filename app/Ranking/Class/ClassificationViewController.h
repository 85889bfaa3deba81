// A self-contained grid of tag tiles: each tile shows a tag's picture and
// name, and a tap opens the comic list of that tag. It carries its own
// network-error picture, whose tap runs the owner's reload block.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

namespace ui {
class ImageView;
class ViewController;
}  // namespace ui

class ClassificationViewController : public ui::CollectionView,
                                     public ui::CollectionViewDataSource,
                                     public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "myCell";
  static constexpr const char* kErrorText = "您的网络不给力啊亲,请点击重新加载";

  static std::shared_ptr<ClassificationViewController> create(const ui::Rect& frame);

  // Tag dictionaries with "label_id", "labelname" and "pic_url".
  std::vector<foundation::Value>& dataArray() { return _dataArray; }
  const std::string& src_host() const { return _src_host; }
  void setSrc_host(std::string host) { _src_host = std::move(host); }
  void setDownloadData(std::function<void()> block) { _downloadData = std::move(block); }
  // Made on first use, hidden at first; a tap runs downloadDatas().
  std::shared_ptr<ui::ImageView> errorImageView();
  void downloadDatas();
  // The controller whose view holds the grid.
  std::shared_ptr<ui::ViewController> viewController() const;

  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  bool shouldHighlightItemAtIndexPath(ui::CollectionView&, const ui::IndexPath&) override { return false; }
  bool shouldSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath&) override { return true; }
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

 protected:
  explicit ClassificationViewController(const ui::Rect& frame);

 private:
  void setup();

  std::vector<foundation::Value> _dataArray;
  std::string _src_host;
  std::function<void()> _downloadData;
  std::weak_ptr<ui::ImageView> _errorImageView;
};
