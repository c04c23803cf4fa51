#pragma once

#include <QLabel>

namespace db {
class Dataset;
}

namespace ui {

class DbFieldLink;

// A read-only text showing a dataset field; dates and times in day.month.year.
class DbLabel : public QLabel {
    Q_OBJECT
  public:
    explicit DbLabel(QWidget* parent = nullptr);
    DbLabel(db::Dataset* dataset, const QString& fieldName, QWidget* parent = nullptr);

    void SetDataSource(db::Dataset* dataset, const QString& fieldName);
    DbFieldLink& link() const { return *link_; }

  private:
    DbFieldLink* link_;
};

}  // namespace ui
