#pragma once
#include <QDialog>

// The burn window (minimal until the burn window lands).
class TForm4 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm4(QWidget* parent = nullptr);
};

extern TForm4* Form4;
