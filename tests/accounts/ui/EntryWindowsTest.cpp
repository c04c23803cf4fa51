// The entry list and window through their own commands: a new entry typed in the window with
// its VAT computed, department and note kept; the search, the period, the related entries of
// a company, the balance list, sorting, and an entry shown by its id.
#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "AccountsWindowsFixture.h"
#include "accounts/ui/PeriodFields.h"
#include "frame/WindowRegistry.h"
#include "ui/DatasetTableModel.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbMemo.h"
#include "ui/DbValueCombo.h"
#include "ui/PeriodDialog.h"

using namespace ui;

namespace {

class EntryWindowsTest : public AccountsWindowsFixture {
  protected:
    // Commands are run from the entry list's actions; Shown lists the entry numbers in the table's
    // current order.
    void Run(const char* command) { entriesList_.Command(QString::fromUtf8(command))->trigger(); }
    Table& Entries() { return dm_.EntriesTable(); }
    QStringList Shown() { return Column(Entries(), "entryno"); }
};

TEST_F(EntryWindowsTest, ANewEntryIsTypedInTheEntryWindowWithItsVatComputedOnSave) {
    // Opening the list with "new" also shows the entry window on a new record.
    ASSERT_TRUE(ShowWindow("EntriesListForm", "new"));
    EXPECT_EQ("Posteringsliste", entriesList_.windowTitle());
    ASSERT_TRUE(entriesData_.isVisible());
    // On an empty table the new entry gets number 1, and it is dated today.
    EXPECT_EQ("1", entriesData_.Field<DbLineEdit>("entryno")->text());
    EXPECT_EQ(QDate::currentDate(), Entries().AsDate("entrydate"));
    ASSERT_TRUE(entriesData_.Field<DbLookupCombo>("from_account")->ChooseKey("3000"));
    ASSERT_TRUE(entriesData_.Field<DbLookupCombo>("to_account")->ChooseKey("1500"));
    EXPECT_EQ("3000  Salgsinntekt",
              entriesData_.Field<DbLookupCombo>("from_account")->currentText());
    ASSERT_TRUE(entriesData_.Field<DbLookupCombo>("companyid")->ChooseKey("7"));
    // The sum is typed with a space for grouping and a comma for decimals and is stored as
    // 1000.00. The typed vatsum 999 does not survive the save.
    entriesData_.Field<DbLineEdit>("sum")->SetUserText("1 000,00");
    entriesData_.Field<DbLineEdit>("vatsum")->SetUserText("999");
    entriesData_.Field<DbLineEdit>("entrytext")->SetUserText("Kontantsalg");
    entriesData_.Field<DbLineEdit>("department")->SetUserText("Butikk");
    entriesData_.Field<DbMemo>("object_text")->setPlainText("Kvittering i perm 3");
    ASSERT_TRUE(entriesData_.Save());
    // With vatcode 0 the save computes 250.00 VAT on 1000, so the label shows 1 250.00.
    EXPECT_EQ("1 250.00", entriesData_.findChild<QLabel*>("inclvat")->text());
    // The where clause "1" selects every row, and there is only one entry, so Of reads that entry.
    EXPECT_EQ("1|3000|1500|7|1000.00|250.00|0|Kontantsalg|Butikk|Kvittering i perm 3",
              Of("entries",
                 "CONCAT_WS('|', entryno, from_account, to_account, companyid, sum, vatsum, "
                 "vatcode, entrytext, department, object_text)",
                 "1"));
    // After the save the title shows the entry's id in brackets.
    EXPECT_EQ("Postering [" + Entries().AsString("id") + "]", entriesData_.windowTitle());

    // The next one is dated as the last one saved.
    ASSERT_TRUE(Entries().Edit());
    // The saved entry is re-dated to 15 March, so the next new entry can be checked for taking
    // that date rather than today's.
    Entries().SetDate("entrydate", QDate(2026, 3, 15));
    ASSERT_TRUE(entriesData_.Save());
    entriesData_.Command("Ny post")->trigger();
    EXPECT_EQ("2", entriesData_.Field<DbLineEdit>("entryno")->text());
    EXPECT_EQ(QDate(2026, 3, 15), Entries().AsDate("entrydate"));
    // Cancelling drops the unsaved new record, leaving only entry 1 in the table.
    entriesData_.CancelEdit();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

// An entry the program booked (a payment of a document with several VAT rates) keeps its VAT
// when it is saved again from the entry window or the list's grid; a sum or VAT code the user
// changes computes it anew.
TEST_F(EntryWindowsTest, ABookedEntryKeepsItsVatInTheWindowAndTheGrid) {
    AddEntry(1, "2026-03-10", 1500, 1920, "1000", "0, 'Innbetaling'");
    AddEntry(2, "2026-03-11", 1500, 1920, "2000", "0, 'Innbetaling'");
    // Setting vatsum apart from the sum lets each save below show whether the VAT was kept or
    // computed anew.
    Exec("UPDATE entries SET vatsum=CASE entryno WHEN 1 THEN 190.00 ELSE 315.50 END");
    const auto vat = [this](int entryNo) {
        return Of("entries", "CONCAT_WS('|', vatsum, entrytext)",
                  "entryno=" + QString::number(entryNo));
    };
    ASSERT_TRUE(ShowWindow("EntriesListForm"));
    ASSERT_TRUE(Entries().Locate("entryno", 1));
    ASSERT_TRUE(ShowWindow("EntriesDataForm"));
    ASSERT_TRUE(entriesData_.Field<DbLineEdit>("entrytext")->SetUserText("Faktura 12"));
    // Changing only the text keeps 190.00.
    entriesData_.Command("Lagre")->trigger();
    EXPECT_EQ("190.00|Faktura 12", vat(1));
    // Picking code 1 computes anew: 150.00 on 1000. Changing the sum to 1200 then gives 180.00 at
    // the same rate.
    ASSERT_TRUE(entriesData_.Field<DbValueCombo>("vatcode")->PickCaption("1"));
    entriesData_.Command("Lagre")->trigger();
    EXPECT_EQ("150.00|Faktura 12", vat(1));
    ASSERT_TRUE(entriesData_.Field<DbLineEdit>("sum")->SetUserText("1 200"));
    entriesData_.Command("Lagre")->trigger();
    EXPECT_EQ("180.00|Faktura 12", vat(1));

    // In the list's grid, saved when the cursor leaves the row.
    ui::DatasetTableModel& grid = *entriesList_.model();
    // The edit writes one cell, then moves to the other of the two rows (1 - row), and leaving the
    // row is what saves it.
    const auto edit = [&](int row, const char* field, const QString& value) {
        ASSERT_TRUE(grid.setData(grid.index(row, grid.ColumnOf(field)), value, Qt::EditRole));
        ASSERT_TRUE(grid.MoveToRow(1 - row));
    };
    // The row of entry 2 is looked up in the grid's order rather than assumed.
    const int second = Column(Entries(), "entryno").indexOf("2");
    ASSERT_GE(second, 0);
    edit(second, "entrytext", "Faktura 13");
    EXPECT_EQ("315.50|Faktura 13", vat(2));
    // Only the code changes here, and code 4 gives 0.00 VAT on entry 2.
    edit(second, "vatcode", "4");
    EXPECT_EQ("0.00|Faktura 13", vat(2));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

TEST_F(EntryWindowsTest, TheSearchAndVisAlleKeepToThePeriodChosenInTheDialog) {
    AddEntry(1, "2026-01-10", 3000, 1500, "12.50");
    AddEntry(2, "2026-05-10", 1500, 1920, "300");
    AddEntry(3, "2025-12-31", 3000, 1500, "12.50");
    // Showing the list applies the 2026 period, so the 2025 entry 3 is left out, and the cursor
    // ends on the last row.
    entriesList_.show();
    EXPECT_EQ((QStringList{"1", "2"}), Shown());
    EXPECT_EQ(2, Entries().RecNo()) << "on the last entry";
    // Row 0 is entry 1: 12.50 plus 12.50/4 = 15.625, shown rounded as 15.63.
    EXPECT_EQ("15.63", entriesList_.InclVatText(0)) << "every row's amount with VAT";
    EXPECT_EQ("01.01.2026", entriesList_.periodFields()->fromField()->text());

    // The comma is read as a decimal point, so "12,50" matches entry 1; entry 3 has the same sum
    // but is outside the period.
    prompter_->Input("12,50");
    Run("Filtrer etter ...");
    EXPECT_EQ((QStringList{"1"}), Shown());

    // The callback answers the period dialog with May 2026 and presses OK, so that only entry 2
    // remains.
    WhenModalShown([](QWidget* dialog) {
        auto* period = qobject_cast<PeriodDialog*>(dialog);
        ASSERT_NE(period, nullptr);
        period->fromEdit()->setText("01.05.2026");
        period->toEdit()->setText("31.05.2026");
        period->list()->setCurrentRow(0);
        period->okButton()->click();
    });
    Run("Etter dato ...");
    EXPECT_EQ((QStringList{"2"}), Shown());
    EXPECT_EQ("31.05.2026", entriesList_.periodFields()->toField()->text());
    // "Vis alle" drops the search but keeps the May period chosen in the dialog.
    Run("Vis alle");
    EXPECT_EQ((QStringList{"2"}), Shown()) << "all entries of the period";
}

TEST_F(EntryWindowsTest, ACompanysEntriesTheBalanceListAndSorting) {
    AddEntry(1, "2026-01-10", 3000, 1500, "100", "7, 'B'");
    AddEntry(2, "2026-01-11", 1500, 1920, "300", "0, 'C'");
    AddEntry(3, "2026-01-09", 3000, 1500, "200", "7, 'A'");
    // The related view filters on companyid=7, so entries 1 and 3 are shown and entry 2 (company
    // 0) is not.
    ASSERT_TRUE(ShowWindow("EntriesListForm.related", "companyid=7"));
    EXPECT_TRUE(entriesList_.isVisible());
    EXPECT_EQ((QStringList{"1", "3"}), Shown());

    // Sorting a computed column orders the table by its stored source: inclvat sorts by sum, and
    // companyname by companyid.
    entriesList_.model()->RequestSort(entriesList_.model()->ColumnOf("inclvat"));
    EXPECT_EQ("sum", Entries().Order());
    entriesList_.model()->RequestSort(entriesList_.model()->ColumnOf("companyname"));
    EXPECT_EQ("companyid", Entries().Order());

    ASSERT_TRUE(Entries().Locate("entryno", 1));
    // The prompt is answered with 1500. The table is then ordered by date: 3 (Jan 9), 1 (Jan 10),
    // 2 (Jan 11). All three touch 1500, so company 7's filter no longer applies.
    prompter_->Input("1500");
    Run("Saldoliste");
    EXPECT_EQ("1500", prompter_->events().front().prefilled) << "the current entry's account";
    EXPECT_EQ(1500, accounts_.BalanceListAccount());
    EXPECT_EQ((QStringList{"3", "1", "2"}), Shown()) << "by date";
    EXPECT_EQ((QStringList{"Varlokken 6: Kommer i en senere versjon"}), Messages());
}

TEST_F(EntryWindowsTest, AnEntryShownByItsIdIsShownModallyAlsoOutsideTheFilter) {
    AddEntry(1, "2026-01-10", 3000, 1500, "100");
    // Entry 2 is dated 2024, outside the year the list shows, yet it is still reachable by its id.
    AddEntry(2, "2024-01-10", 3000, 1500, "250");
    const QString id = Of("entries", "id", "entryno=2");
    ASSERT_TRUE(dm_.OpenTableWithRights(Entries(), false, false));
    QString caption;
    // The callback records the modal window's title and closes it, so that ShowWindow returns.
    WhenModalShown([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        dialog->close();
    });
    ASSERT_TRUE(ShowWindow("EntriesDataForm", id));
    EXPECT_EQ("Postering [" + id + "]", caption);
    // After showing it, the table's current record is entry 2.
    EXPECT_EQ(2, Entries().AsInteger("entryno"));
}

}  // namespace
