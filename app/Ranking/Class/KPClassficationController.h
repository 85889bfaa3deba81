// The comic home's class page: every comic tag as a picture with its name,
// three to a row. A tap opens the tag's class screen. The tags are asked
// once when the view loads (user id "0") and again from the network-error
// picture, which a failed or refused reply shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "platform/foundation/Value.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/ViewController.h"

class KPClassficationController : public ui::ViewController,
                                  public ui::CollectionViewDataSource,
                                  public ui::CollectionViewDelegate,
                                  public KPNetErrorRefreshing {
 public:
  static constexpr const char* kCellIdentifier = "classCell";

  static std::shared_ptr<KPClassficationController> create();

  bool scrollViewToTop() const { return _scrollViewToTop; }
  void setScrollViewToTop(bool toTop);
  std::shared_ptr<ui::CollectionView> collectionView();
  const std::vector<foundation::Value>& dataArray() const { return _dataArray; }

  void viewDidLoad() override;
  void downloadData();
  void netErrorRefreshRequest() override;

  // The picture of a tag: src_host and its "pic_url" without carriage returns.
  static std::string pictureURL(const std::string& src_host, const foundation::Value& tag);

  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

 protected:
  KPClassficationController() = default;

 private:
  void tagsArrived(const std::optional<foundation::Value>& reply);

  std::shared_ptr<ui::CollectionView> _collectionView;
  bool _scrollViewToTop = false;
  std::vector<foundation::Value> _dataArray;
  std::string _src_host;
};
