// A grid over a table held around the cursor: the scroll bar spans every row from the start,
// the painted rows come from the runs wherever the thumb goes, a calculated column has its
// value on every row, and type-ahead moves far down without reading the rows before; the same
// for a query over a join.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <memory>

#include "../db/DbTestSupport.h"
#include "ScriptedPrompter.h"
#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/Query.h"
#include "db/Table.h"
#include "frame/AppContext.h"
#include "frame/Subscription.h"
#include "ui/DatasetTableModel.h"
#include "ui/ListWindow.h"

using namespace frame;
using namespace db;
using namespace ui;

namespace {

// This matches seq_1_to_8000 in the fixture's INSERT, one goods row per number.
constexpr int kRows = 8000;

class GridOverRunsTest : public ::testing::Test {
  protected:
    // argc and argv are static because QApplication keeps references to them for its whole life;
    // the instance is made only once per process.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "grid_over_runs_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }

    // Members are built in declaration order, so goods_ already holds connection_ before Connect
    // runs here, and calc_, declared last, is destroyed before goods_.
    GridOverRunsTest() : ctx_(std::make_unique<testsupport::ScriptedPrompter>()) {
        EXPECT_TRUE(connection_.Connect(dbtest::SocketParams(db_)))
            << connection_.LastError().toStdString();
        // Row r in code order has code Code(r) and price (r+1)/4; for example, row 4321 has price
        // 1080.50.
        db_.Exec(
            "CREATE TABLE goods (id int AUTO_INCREMENT PRIMARY KEY, code varchar(20), price "
            "decimal(15,2), KEY (code)) DEFAULT CHARSET=utf8mb4;"
            "INSERT INTO goods (code, price) SELECT CONCAT('V', LPAD(seq, 6, '0')), seq / 4"
            " FROM seq_1_to_8000;");
        goods_.AddCalculatedField("withvat", FieldType::Decimal);
        // withvat is price times 2 at two decimals, so row r shows (r+1)/2; for example, row 0
        // shows 0.50.
        calc_ = goods_.OnCalcFields().Add([](Dataset& d) {
            d.SetDecimal("withvat",
                         Decimal::Multiply(d.AsDecimal("price"), Decimal::FromInteger(2), 2));
        });
        // Holding rows around the cursor is set before Open, and the check after Open confirms the
        // table took that mode.
        goods_.SetHoldRowsAround(true);
        EXPECT_TRUE(goods_.SetOrder("code"));
        EXPECT_TRUE(goods_.Open());
        EXPECT_TRUE(goods_.HoldsRowsAround());
    }

    // Pads row+1 to six decimal digits: row 0 gives "V000001", row 6699 gives "V006700".
    static QString Code(int row) { return QString("V%1").arg(row + 1, 6, 10, QChar('0')); }

    AppContext ctx_;
    testsupport::TestDatabase db_;
    Connection connection_;
    Table goods_{connection_, "goods"};
    Subscription calc_;
};

TEST_F(GridOverRunsTest, EveryRowFromTheStartAndTheCalculatedColumnOnEachRow) {
    DatasetTableModel model(goods_, {{"code", "Kode"}, {"withvat", "Inkl.", "0.00"}});
    // All 8000 rows count from the start and nothing is left to fetch, so the grid never grows
    // while scrolling.
    EXPECT_EQ(kRows, model.rowCount());
    EXPECT_FALSE(model.canFetchMore(QModelIndex()));
    // 2000 and 6500 come after 7999 so the cells are also read jumping backwards.
    for (int row : {0, 1, 499, 500, 4321, 7999, 2000, 6500}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Code(row), model.CellText(row, 0));
        EXPECT_EQ(QString::number((row + 1) / 2.0, 'f', 2), model.CellText(row, 1));
    }
    EXPECT_EQ(1, goods_.RecNo()) << "painting moves no cursor";
    EXPECT_EQ(QString("0.50"), model.CellText(0, 1));
}

TEST_F(GridOverRunsTest, TheThumbAnywherePaintsThoseRowsAndTypeAheadJumps) {
    ListWindowBase list(
        "GoodsList", goods_,
        {{"code", "Kode"}, {"price", "Pris", "0.00"}, {"withvat", "Inkl.", "0.00"}});
    list.resize(600, 400);
    list.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = list.grid()->verticalScrollBar();
    EXPECT_EQ(kRows, list.model()->rowCount());
    // The maximum is near the row count less the rows in view, so the thumb can reach every row.
    EXPECT_GT(bar->maximum(), kRows - 100) << "the bar spans every row";
    for (int place : {kRows / 2, kRows - 1, 17, 6000}) {
        // Clamped because the last place, kRows - 1, lies beyond the bar's maximum.
        bar->setValue(std::min(place, bar->maximum()));
        QCoreApplication::processEvents();
        // Grabbing the viewport forces a paint, so the cells in view are read from the runs.
        list.grid()->viewport()->grab();
        const int top = list.grid()->rowAt(0);
        ASSERT_GE(top, 0);
        EXPECT_EQ(Code(top), list.model()->CellText(top, 0));
        EXPECT_EQ(QString::number((top + 1) / 2.0, 'f', 2), list.model()->CellText(top, 2));
    }
    // Type-ahead: the match far down becomes current and shown.
    const qint64 before = static_cast<qint64>(goods_.MemoryBytes());
    // Typed lower case still matches "V": the first code starting V0067 is V006700, row 6699,
    // RecNo 6700.
    EXPECT_TRUE(list.TypeAhead("v0067"));
    EXPECT_EQ(Code(6699), goods_.AsString("code"));
    EXPECT_EQ(6700, goods_.RecNo());
    EXPECT_EQ(6699, list.grid()->currentIndex().row());
    EXPECT_TRUE(list.TypeAhead("v00671"));
    EXPECT_EQ(Code(6709), goods_.AsString("code"));
    // A text no code starts with returns false and leaves the current row where it was.
    EXPECT_FALSE(list.TypeAhead("v9"));
    EXPECT_EQ(Code(6709), goods_.AsString("code"));
    EXPECT_TRUE(list.TypeAhead("v000002"));
    EXPECT_EQ(2, goods_.RecNo());
    // The jumps read far less than the 8000 rows they passed, so memory grows by under 4 MiB.
    EXPECT_LT(static_cast<qint64>(goods_.MemoryBytes()), before + 4 * 1024 * 1024);
    list.close();
}

TEST_F(GridOverRunsTest, TypeAheadOnAHeldJoinQueryFindsFarRowsByTheServer) {
    // goods.shelf is id % 41 while shelves run 1 to 40, so every 41st goods row has no shelf and
    // the LEFT JOIN keeps it with a NULL place.
    db_.Exec(
        "CREATE TABLE shelf (id int PRIMARY KEY, place varchar(20)) DEFAULT CHARSET=utf8mb4;"
        "INSERT INTO shelf SELECT seq, CONCAT('Hylle ', seq) FROM seq_1_to_40;"
        "ALTER TABLE goods ADD shelf int;"
        "UPDATE goods SET shelf = id % 41;");
    goods_.Close();
    Query q(connection_,
            "SELECT goods.*, place FROM goods LEFT JOIN shelf ON goods.shelf = shelf.id "
            "ORDER BY goods.code DESC");
    q.SetHoldRowsAround(true);
    ASSERT_TRUE(q.Open()) << q.LastError().toStdString();
    ASSERT_TRUE(q.HoldsRowsAround());
    ListWindowBase list("GoodsQueryList", q, {{"code", "Kode"}, {"place", "Hylle"}});
    list.resize(600, 400);
    list.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(kRows, list.model()->rowCount());
    // Descending: "V0012" is the first of its rows at V001299, row 8000 - 1299.
    EXPECT_TRUE(list.TypeAhead("v0012"));
    EXPECT_EQ(Code(1298), q.AsString("code"));
    EXPECT_EQ(kRows - 1298, q.RecNo());
    // 1299 % 41 is 28, a shelf that exists, so place is "Hylle 28".
    EXPECT_EQ(QString("Hylle %1").arg(1299 % 41), q.AsString("place"));
    EXPECT_TRUE(list.TypeAhead("v00120"));
    // Descending, the first code starting V00120 is V001209.
    EXPECT_EQ(Code(1208), q.AsString("code"));
    EXPECT_FALSE(list.TypeAhead("x"));
    EXPECT_EQ(Code(1208), q.AsString("code"));
    // Fewer than a quarter of the 8000 rows are held after two far jumps.
    EXPECT_LT(q.HeldRows(), 2000) << "only the rows around the matches";
    list.close();
}

}  // namespace
