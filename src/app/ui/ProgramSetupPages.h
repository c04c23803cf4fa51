#pragma once

#include <QString>
#include <functional>

#include "app/ui/SetupFields.h"

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QWidget;

namespace app_ui {

// The pages of the program setup dialog. Each page makes its fields, names every field's
// widget after its key (the radio buttons and the printer list after the key plus "-" and
// their caption), and adds the fields to `values`.

// "&Firma": the company's own data.
QWidget* CompanyPage(SetupValues& values);
// "&Avdeling": eight departments with their hour accounts, and the sick-pay account.
QWidget* DepartmentPage(SetupValues& values);
// "Arbei&d": the working day, its breaks, hour prices, car and travel allowances.
QWidget* WorkPage(SetupValues& values);
// "&Regnskap": the posting accounts and the rates.
QWidget* AccountingPage(SetupValues& values);
// "Faktura": invoice terms, fees, texts and rounding.
QWidget* InvoicePage(SetupValues& values);
// "&Utskrift": the printer, page settings, margins, header font and translation.
// `openFile` opens the language file for editing.
QWidget* PrintPage(SetupValues& values, std::function<void(const QString& file)> openFile);
// "&Tekster": the five standard-text lists, each in its file beside the ini files.
QWidget* TextsPage(SetupTextLists& lists);

// A text field for `key` in a form row captioned `caption`.
QLineEdit* AddTextRow(QFormLayout* form, const QString& caption, const QString& key,
                      SetupValues& values);
// A check box for `key`, stored as `kind` says.
QCheckBox* NewSetupBox(QWidget* parent, const QString& caption, const QString& key, BoxKind kind,
                       SetupValues& values);

}  // namespace app_ui
