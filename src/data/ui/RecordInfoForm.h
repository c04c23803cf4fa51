#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <vector>

#include "ui/WindowBase.h"

namespace db {
class Dataset;
}
namespace ui {
class DbNavigator;
}

namespace data_ui {

// The record information window ("Postinformasjon"): the common header of the current record
// of whatever dataset a window hands it, with a record navigator. Edits go to that record;
// one still pending when the window closes is saved.
class RecordInfoForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit RecordInfoForm(QWidget* parent = nullptr);

    // The dataset shown; nullptr shows nothing.
    void SetDataset(db::Dataset* dataset);
    db::Dataset* dataset() const { return dataset_; }
    ui::DbNavigator* navigator() const { return navigator_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // A field bound to its column of whichever dataset is shown.
    template <class Field>
    Field* Bound(Field* field, const char* column);

    db::Dataset* dataset_ = nullptr;
    ui::DbNavigator* navigator_;
    std::vector<std::function<void(db::Dataset*)>> binders_;
};

// Shows the record information window, modal, for a dataset (the data module's common
// dataset when none is given).
void ShowRecordInfo(QWidget* parent, db::Dataset* dataset = nullptr);

}  // namespace data_ui
