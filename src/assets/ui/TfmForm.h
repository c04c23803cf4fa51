#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

#include "assets/TfmLists.h"
#include "ui/WindowBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace assets_ui {

// The TFM code window ("Sevrante TFM-system   1.03"): location, system and component chosen
// from the five list files and the two fixed choosers, the running numbers, the composed
// code, the marking list with its file, and the clipboard. The main window shows it by name,
// "TFMForm", with "Hent" hidden; the asset window runs it modally through the text chooser
// "TFMForm" (frame/TextChoosers.h), which gives the composed code when "Hent" closed it.
// Made at program start, when it writes the list files that are missing.
class TfmForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit TfmForm(QWidget* parent = nullptr);
    ~TfmForm() override;

    // Shown modally with "Hent": the composed code when "Hent" closed the window.
    std::optional<QString> ChooseCode();

    // The commands.
    void LoadTFM();
    void LokaliseringChange();
    void FixSystem();
    // The searches beside "System:" and "Produkt:", and their "next" buttons.
    void SearchSystem() { Search(system_, systemNext_); }
    void SearchProduct() { Search(product_, productNext_); }
    void SearchSystemNext() { SearchNext(system_, systemNext_); }
    void SearchProductNext() { SearchNext(product_, productNext_); }
    // "+" beside a running-number field.
    void StepRunningNumber(QLineEdit* field);
    void AddToMarkingList();
    void SaveMarkingList();
    void OpenMarkingList();
    void FetchFromMarkingList();
    void CopyToClipboard();
    void EditList(assets::TfmList list);
    // The narrowing when a chooser is closed on an entry.
    void MainGroupChosen(int index);
    void SubGroupChosen(int index);
    void ClassChosen(int index);

    QString Code() const;
    QString ChosenText() const;
    QComboBox* location() const { return location_; }
    QComboBox* mainGroup() const { return mainGroup_; }
    QComboBox* subGroup() const { return subGroup_; }
    QComboBox* system() const { return system_; }
    QComboBox* componentClass() const { return class_; }
    QComboBox* product() const { return product_; }
    QComboBox* text() const { return text_; }
    QLineEdit* runningNumber() const { return runningNumber_; }
    QLineEdit* typeNumber() const { return typeNumber_; }
    QLineEdit* uniqueId() const { return uniqueId_; }
    QCheckBox* typeUnique() const { return typeUnique_; }
    QListWidget* markingList() const { return markingList_; }
    QPushButton* fetchButton() const { return fetch_; }
    QPushButton* systemNextButton() const { return systemNext_; }
    QPushButton* productNextButton() const { return productNext_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildLayout();
    QComboBox* ComboOf(assets::TfmList list) const;
    void Search(QComboBox* list, QPushButton* next);
    void SearchNext(QComboBox* list, QPushButton* next);
    void ReadSettings();
    void WriteSettings();

    QComboBox* location_;
    QComboBox* mainGroup_;
    QComboBox* subGroup_;
    QComboBox* system_;
    QComboBox* class_;
    QComboBox* product_;
    QComboBox* text_;
    QLineEdit* runningNumber_;
    QLineEdit* typeNumber_;
    QLineEdit* uniqueId_;
    QCheckBox* typeUnique_;
    QLabel* code_;
    QLabel* chosenText_;
    QListWidget* markingList_;
    QPushButton* systemNext_;
    QPushButton* productNext_;
    QPushButton* fetchFromList_;
    QPushButton* fetch_;
    QString lastSearch_;
    int systemSearchAt_ = -1;
    int productSearchAt_ = -1;
    bool composing_ = false;  // the fields are being filled: compose once at the end
};

}  // namespace assets_ui
