#pragma once
// The main window's disc format: a group box of radio buttons in columns.

#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <vector>

// A group box of radio buttons laid out in columns, one of them selected.
class TRadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  TRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent);

  int ItemIndex() const;
  void SetItemIndex(int index);
  QRadioButton* Item(int index) const { return buttons_.at(static_cast<size_t>(index)); }
  int Count() const { return static_cast<int>(buttons_.size()); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ArrangeButtons();
  void UpdateTabStop();
  std::vector<QRadioButton*> buttons_;
  int columns_;
};
