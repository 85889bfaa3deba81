// One page of a user's collection: the comics three across or the novels
// two across in a vertical grid; an item opens the book's detail page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

class PersonalHomePageViewModel;

class PersonalCollectionGrid : public FatherViewController,
                               public ui::CollectionViewDataSource,
                               public ui::CollectionViewDelegate {
 public:
  // The flow layout of a grid on a screen of this width.
  struct Geometry {
    foundation::EdgeInsets sectionInset;
    double interitemSpacing = 0;
    double lineSpacing = 0;
    foundation::Size itemSize;
  };
  static Geometry geometry(bool novels, double screenWidth);

  static std::shared_ptr<PersonalCollectionGrid> create(bool novels, std::string targetID);

  bool isNovels() const { return _novels; }
  const std::vector<foundation::Value>& dataArray() const { return _dataArray; }
  std::string emptyText() const;
  std::shared_ptr<ui::CollectionView> collectionView() const { return _collectionView; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

 protected:
  PersonalCollectionGrid(bool novels, std::string targetID);

 private:
  void openBook(const foundation::Value& book);

  bool _novels;
  std::string _targetID;
  std::vector<foundation::Value> _dataArray;
  std::shared_ptr<PersonalHomePageViewModel> _viewModel;
  std::shared_ptr<ui::CollectionView> _collectionView;
};
