// A user's whole comic and novel collections on two pages, switched with the
// "漫画" and "小说" buttons of the navigation bar.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/FatherViewController.h"

class PersonalCollectionGrid;

class PersonalCollectionController : public FatherViewController {
 public:
  static std::shared_ptr<PersonalCollectionController> create();

  void setTargetID(std::string targetID) { _targetID = std::move(targetID); }
  // The page shown first: 0 comics, 1 novels.
  void setIndex(long index) { _index = index; }
  long shownIndex() const { return _index; }
  std::shared_ptr<PersonalCollectionGrid> page(long index) const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void show(long index);

 protected:
  PersonalCollectionController() = default;

 private:
  void createNavigationBar();
  void currentVC();

  std::string _targetID;
  long _index = 0;
  std::array<std::shared_ptr<PersonalCollectionGrid>, 2> _pagesArray;
  std::shared_ptr<ui::Button> _comicButton;
  std::shared_ptr<ui::Button> _bookButton;
};
