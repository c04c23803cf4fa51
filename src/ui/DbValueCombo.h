#pragma once

#include <QComboBox>
#include <QString>
#include <utility>
#include <vector>

namespace db {
class Dataset;
}

namespace ui {

class DbFieldLink;

// A drop-down list of fixed choices bound to a dataset field: each choice shows its caption
// and stores its value ("Utgående avgift" stores 4). A value that is no choice shows nothing.
class DbValueCombo : public QComboBox {
    Q_OBJECT
  public:
    DbValueCombo(const std::vector<std::pair<QString, QString>>& choices, db::Dataset* dataset,
                 const QString& fieldName, QWidget* parent = nullptr);

    DbFieldLink& link() const { return *link_; }
    // As if the user picked the choice of this caption; false when there is none or the
    // record cannot be changed.
    bool PickCaption(const QString& caption);

  private:
    DbFieldLink* link_;
};

}  // namespace ui
