// A set of spinning wheels (components), each a column of rows of which
// the one in the middle band is selected. The user spins a wheel by
// dragging it; it comes to rest with a row centred, and when that row
// differs from the one selected before, the delegate hears didSelectRow.
// selectRow() by code tells no one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

class PickerView;
class ScrollView;

class PickerViewDataSource {
 public:
  virtual ~PickerViewDataSource() = default;
  virtual long numberOfComponentsInPickerView(PickerView& pickerView) = 0;
  virtual long numberOfRowsInComponent(PickerView& pickerView, long component) = 0;
};

class PickerViewDelegate {
 public:
  virtual ~PickerViewDelegate() = default;
  virtual std::string titleForRow(PickerView& /*pickerView*/, long /*row*/, long /*component*/) { return {}; }
  // A view for the row instead of the title; reusing is the view the row
  // showed before, if any. nullptr shows the title.
  virtual std::shared_ptr<View> viewForRow(PickerView& /*pickerView*/, long /*row*/, long /*component*/,
                                           const std::shared_ptr<View>& /*reusing*/) {
    return nullptr;
  }
  // 0 shares the width out evenly.
  virtual double widthForComponent(PickerView& /*pickerView*/, long /*component*/) { return 0; }
  virtual double rowHeightForComponent(PickerView& /*pickerView*/, long /*component*/);
  virtual void didSelectRow(PickerView& /*pickerView*/, long /*row*/, long /*component*/) {}
};

class PickerView : public View {
 public:
  static constexpr double kDefaultHeight = 216;
  static constexpr double kDefaultRowHeight = 32;

  static std::shared_ptr<PickerView> create(const Rect& frame = {});
  ~PickerView() override;

  std::shared_ptr<PickerViewDataSource> dataSource() const { return _dataSource.lock(); }
  void setDataSource(std::weak_ptr<PickerViewDataSource> dataSource);
  std::shared_ptr<PickerViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<PickerViewDelegate> delegate);

  long numberOfComponents();
  long numberOfRowsInComponent(long component);
  void reloadAllComponents();
  void reloadComponent(long component);

  // -1 when the component has no rows.
  long selectedRowInComponent(long component);
  void selectRow(long row, long component, bool animated);
  // The view showing a row (a label with its title when the delegate gives
  // no view); nullptr for a row that does not exist.
  std::shared_ptr<View> viewForRow(long row, long component);
  // The wheel of a component, to spin it.
  std::shared_ptr<ScrollView> wheelForComponent(long component);

  bool showsSelectionIndicator() const { return _showsSelectionIndicator; }
  void setShowsSelectionIndicator(bool shows) { _showsSelectionIndicator = shows; }

  Size sizeThatFits(Size size) const override;
  void layoutSubviews() override;
  void draw(graphics::DrawingContext& context, const Rect& rect) const override;
  // Its selection lines stay inside its bounds.
  std::optional<double> drawingReach() const override { return 0; }

 protected:
  explicit PickerView(const Rect& frame);

 private:
  class Wheel;
  void ensureLoaded();
  void buildComponent(long component);
  void placeWheels();
  void wheelDidSettle(long component);
  double rowHeight(long component);

  std::weak_ptr<PickerViewDataSource> _dataSource;
  std::weak_ptr<PickerViewDelegate> _delegate;
  std::vector<std::shared_ptr<Wheel>> _wheels;
  bool _loaded = false;
  bool _showsSelectionIndicator = true;
};

}  // namespace ui
