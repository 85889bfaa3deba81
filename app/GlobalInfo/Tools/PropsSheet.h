// The reward sheet: the props a reader can give the author of a book, laid
// over the screen that opened it, with a close button. It loads the props
// when it is made. Closing it removes it and tells the delegate; a balance
// too short for the props chosen hands the delegate a recharge screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

class PropsSheet;

class PropsSheetDelegate {
 public:
  virtual ~PropsSheetDelegate() = default;
  virtual void needPushToChargeVC(const std::shared_ptr<ui::ViewController>& chargeScreen) = 0;
  virtual void propsSheetWillDisappear(PropsSheet& /*sheet*/) {}
};

class PropsSheet : public ui::View {
 public:
  // A tile is its picture with the name and price lines below it.
  static constexpr double kTileTextHeight = 45;
  static constexpr double kTileSpacing = 5;

  // orientation: 1 portrait, 3 landscape.
  static std::shared_ptr<PropsSheet> initWithUserID(const std::string& userID, long orientation,
                                                    const std::string& bookID, long bookType,
                                                    const std::string& authorName);

  std::shared_ptr<PropsSheetDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<PropsSheetDelegate> delegate) { _delegate = std::move(delegate); }
  const std::string& leftCoin() const { return _leftCoin; }
  const std::vector<foundation::Value>& goods() const { return _goods; }

  // Over the screen's navigation view below a visible navigation bar, else
  // over the screen's view.
  void showInView(const std::shared_ptr<ui::ViewController>& screen);
  // Closes the sheet as the close button does.
  void close();

 protected:
  PropsSheet(const ui::Rect& frame, std::string userID, long orientation, std::string bookID, long bookType,
             std::string authorName);

 private:
  void build();
  void loadGoods();
  void showGoods();
  // The picture's side: a third of the width less the margins upright, a
  // sixth sideways.
  double tileSide(double width) const;
  double panelHeight(double width) const;
  std::shared_ptr<ui::View> makeTile(const foundation::Value& goods, const ui::Rect& frame) const;

  std::string _userID;
  long _orientation;
  std::string _bookID;
  long _bookType;
  std::string _authorName;
  std::string _leftCoin;
  std::vector<foundation::Value> _goods;
  std::weak_ptr<PropsSheetDelegate> _delegate;
  std::shared_ptr<ui::View> _panel;
  std::shared_ptr<ui::View> _goodsRow;
};
