// One row of a table view.
//
// App cells subclass it and put their views in contentView(), which fills
// the cell but the accessory. The built-in styles lay out textLabel(),
// detailTextLabel() and imageView() (made on first use). Cells are reused:
// the table hands a cell that scrolled away to the next dequeue of its
// identifier after calling prepareForReuse(), where a subclass clears what
// it showed for its previous row.
//
// A touch that lifts inside the cell (and not on a control in it) selects
// its row through the table; while the finger is down the cell shows as
// highlighted unless its selection style is none. A finger that moves past
// the touch slop is a pan: the highlight goes and the row is not selected.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CellTouchTracker.h"
#include "platform/ui/View.h"

namespace ui {

class TableView;

enum class TableViewCellStyle { defaultStyle, value1, value2, subtitle };
enum class TableViewCellSelectionStyle { none, blue, gray, defaultStyle };
enum class TableViewCellAccessoryType { none, disclosureIndicator, detailDisclosureButton, checkmark, detailButton };
enum class TableViewCellEditingStyle { none, remove, insert };

class TableViewCell : public View {
 public:
  static constexpr double kDefaultSeparatorInsetLeft = 15;
  static constexpr double kAccessoryWidth = 33;

  static std::shared_ptr<TableViewCell> create(TableViewCellStyle style = TableViewCellStyle::defaultStyle,
                                               std::string reuseIdentifier = {});

  TableViewCellStyle style() const { return _style; }
  const std::string& reuseIdentifier() const { return _reuseIdentifier; }

  // Made on first use (views cannot add subviews before they are owned).
  std::shared_ptr<View> contentView();
  std::shared_ptr<Label> textLabel();
  // nullptr for the default style, which has none.
  std::shared_ptr<Label> detailTextLabel();
  std::shared_ptr<ImageView> imageView();

  const std::shared_ptr<View>& backgroundView() const { return _backgroundView; }
  void setBackgroundView(std::shared_ptr<View> view);
  // Shown behind the content while selected or highlighted; a grey view by
  // default unless the selection style is none.
  std::shared_ptr<View> selectedBackgroundView();
  void setSelectedBackgroundView(std::shared_ptr<View> view);

  TableViewCellSelectionStyle selectionStyle() const { return _selectionStyle; }
  void setSelectionStyle(TableViewCellSelectionStyle style);
  TableViewCellAccessoryType accessoryType() const { return _accessoryType; }
  void setAccessoryType(TableViewCellAccessoryType type);
  // Replaces the accessory type's drawing.
  const std::shared_ptr<View>& accessoryView() const { return _accessoryView; }
  void setAccessoryView(std::shared_ptr<View> view);
  const EdgeInsets& separatorInset() const { return _separatorInset; }
  void setSeparatorInset(const EdgeInsets& inset);

  bool isSelected() const { return _selected; }
  virtual void setSelected(bool selected, bool animated);
  void setSelected(bool selected) { setSelected(selected, false); }
  bool isHighlighted() const { return _highlighted; }
  virtual void setHighlighted(bool highlighted, bool animated);
  void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }
  bool isEditing() const { return _editing; }
  virtual void setEditing(bool editing, bool animated);

  // Called before the table hands the cell out again. The base resets the
  // selection, highlight, editing, alpha and hidden state.
  virtual void prepareForReuse();

  // The table the cell is shown in (nullptr while in the reuse pool).
  std::shared_ptr<TableView> tableView() const { return _tableView.lock(); }

  void layoutSubviews() override;
  void touchesBegan(const TouchSet& touches, const Event* event) override;
  void touchesMoved(const TouchSet& touches, const Event* event) override;
  void touchesEnded(const TouchSet& touches, const Event* event) override;
  void touchesCancelled(const TouchSet& touches, const Event* event) override;
  // The accessory type's mark, as a stroked shape.
  void renderContent(graphics::RenderNode& node) const override;

 protected:
  TableViewCell(TableViewCellStyle style, std::string reuseIdentifier);

 private:
  friend class TableView;
  void updateSelectionBackground();
  // Set by the table: the separator line at the bottom, or none.
  void setSeparator(std::optional<graphics::Color> color);
  double accessoryWidth() const;

  TableViewCellStyle _style;
  std::string _reuseIdentifier;
  std::shared_ptr<View> _contentView;
  std::shared_ptr<Label> _textLabel;
  std::shared_ptr<Label> _detailTextLabel;
  std::shared_ptr<ImageView> _imageView;
  std::shared_ptr<View> _backgroundView;
  std::shared_ptr<View> _selectedBackgroundView;
  std::shared_ptr<View> _accessoryView;
  std::shared_ptr<View> _separatorView;
  TableViewCellSelectionStyle _selectionStyle = TableViewCellSelectionStyle::defaultStyle;
  TableViewCellAccessoryType _accessoryType = TableViewCellAccessoryType::none;
  EdgeInsets _separatorInset{0, kDefaultSeparatorInsetLeft, 0, 0};
  bool _selected = false;
  bool _highlighted = false;
  bool _editing = false;
  CellTouchTracker _touch;
  std::weak_ptr<TableView> _tableView;
};

}  // namespace ui
