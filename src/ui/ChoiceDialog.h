#pragma once

#include <QDialog>
#include <vector>

#include "frame/Prompter.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace ui {

// A question answered by one of its own buttons: the text, a read-only table of values
// below it (when given), and the buttons in a row. Escape and closing the window give the
// escape button's answer.
class ChoiceDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ChoiceDialog(const frame::Choice& choice, QWidget* parent = nullptr);

    int answer() const { return answer_; }
    QLabel* textLabel() const { return label_; }
    QTableWidget* table() const { return table_; }
    const std::vector<QPushButton*>& buttons() const { return buttons_; }

  private:
    QLabel* label_;
    QTableWidget* table_ = nullptr;
    std::vector<QPushButton*> buttons_;
    int answer_;
};

}  // namespace ui
