/*
 * Builds a register's list window: a grid over the dataset's table model, a tool bar with command
 * buttons left of a search box, and a status bar that appears once a field is added. Commands are
 * actions on the grid, so the grid's context menu and the tool buttons share them. Typed text,
 * whether from the grid or the search box, goes to TypeAhead, which finds the first row whose
 * search column starts with it. FindPrefix does this by scanning held rows, asking a server
 * finder, or reading further pages. Dataset events refresh the status fields and forget the last
 * match. Opening, new and delete pass through hooks a register may override.
 */
#include "ui/ListWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "db/Dataset.h"
#include "db/SaveConflict.h"
#include "frame/ErrorReport.h"
#include "frame/LaterVersion.h"
#include "frame/Prompter.h"
#include "ui/ServerFinder.h"

using namespace frame;
using namespace db;

namespace ui {

namespace {

// Paints each row's background and text by the list's colour rules.
class RowColourDelegate : public QStyledItemDelegate {
  public:
    RowColourDelegate(const ListWindowBase* list, QObject* parent)
        : QStyledItemDelegate(parent), list_(list) {}

  protected:
    // The base fills the option from the model first; the rules then override only when they give
    // something, so an empty brush or an invalid colour keeps what the model and style chose.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QBrush brush = list_->RowColour(index.row());
        if (brush.style() != Qt::NoBrush) option->backgroundBrush = brush;
        const QColor text = list_->TextColour(index.row());
        if (text.isValid()) option->palette.setColor(QPalette::Text, text);
    }

    // A marker cell skips the base paint entirely, so it gets no text, selection highlight or
    // focus frame. It is painted white with a rectangle inset 3 pixels on every side; a 100×20
    // cell gets a 94×14 rectangle.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString marker = list_->MarkerField(index.column());
        if (marker.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->fillRect(option.rect, Qt::white);
        const QColor colour = list_->MarkerColour(index.row(), marker);
        if (colour.isValid()) painter->fillRect(option.rect.adjusted(3, 3, -3, -3), colour);
    }

  private:
    const ListWindowBase* list_;
};

// Rows asked of the dataset per FetchMore when the linear search runs past the rows already read.
constexpr int kSearchPage = 2000;
// Rows held from the search's start that are looked through before the server is asked.
constexpr int kHeldSearchRows = 1000;
// When the dataset holds rows around a position, only this many rows after `from` are scanned
// before the server is asked.
constexpr int kHeldRunSearchRows = 100;

}  // namespace

ListWindowBase::ListWindowBase(const QString& windowName, Dataset& dataset,
                               std::vector<DatasetColumn> columns, QWidget* parent)
    : WindowBase<QDialog>(windowName, parent), dataset_(&dataset), commands_(this) {
    model_ = new DatasetTableModel(dataset, std::move(columns), this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Fixed row height, with no row header.
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setItemDelegate(new RowColourDelegate(this, grid_));
    // The context menu is built from the grid's actions, which is why every command, separator and
    // submenu below is added to `grid_`.
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Key presses on the grid pass through eventFilter, for opening and type-ahead.
    grid_->installEventFilter(this);
    model_->AttachView(grid_);
    // The row clicked, also when the click did not make it current.
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // A double-click can land on a row that is not current; moving there first makes
        // OpenRecord act on the clicked row.
        if (index.isValid() && index.row() != model_->CurrentRow()) model_->MoveToRow(index.row());
        OpenRecord();
    });

    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("search"));
    searchBox_->setPlaceholderText(QStringLiteral("Søk"));
    searchBox_->setClearButtonEnabled(true);
    searchBox_->setMaximumWidth(220);
    searchBox_->installEventFilter(this);
    connect(searchBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited fires only on user edits, so the setText in eventFilter does not search a
        // second time, and clearing the box does not search at all.
        if (!text.isEmpty()) TypeAhead(text);
    });

    toolBar_ = new QWidget(this);
    buttons_ = new QHBoxLayout(toolBar_);
    buttons_->setContentsMargins(0, 0, 0, 0);
    // The stretch and the search box are the last two layout items; AddCommand relies on this
    // order.
    buttons_->addStretch();
    buttons_->addWidget(searchBox_);
    statusBar_ = new QStatusBar(this);
    statusBar_->setSizeGripEnabled(false);
    // Hidden until AddStatusField adds a field.
    statusBar_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar_);
    layout->addWidget(grid_, 1);
    layout->addWidget(statusBar_);

    // Every open, refresh, post, delete and close recomputes the status fields and clears the
    // remembered match.
    auto status = [this](Dataset&) { UpdateStatus(); };
    subscriptions_.Keep(dataset.AfterOpen().Add(status), dataset.AfterRefresh().Add(status),
                        dataset.AfterPost().Add(status), dataset.AfterDelete().Add(status),
                        dataset.AfterClose().Add(status));
}

ListWindowBase::~ListWindowBase() = default;

QAction* ListWindowBase::AddCommand(const QString& menuText, const QString& buttonText,
                                    const QKeySequence& key, std::function<void()> run,
                                    bool button) {
    QAction* action = commands_.Add(menuText, buttonText, key, std::move(run));
    // Puts the command in the grid's context menu and makes its shortcut live in this window.
    grid_->addAction(action);
    // The buttons go before the stretch that keeps the search box at the right.
    if (button) {
        QToolButton* b = commands_.Button(action, this);
        // The layout holds the buttons, then the stretch, then the search box (still present when
        // hidden), so count() - 2 is the stretch's index. With two buttons, count is 4 and the
        // third button goes in at 2, after the others.
        buttons_->insertWidget(buttons_->count() - 2, b);
        commandButtons_.emplace_back(action, b);
        // Shown again in case HideSearchBox hid an empty tool bar.
        toolBar_->show();
    }
    return action;
}

QToolButton* ListWindowBase::CommandButton(QAction* command) const {
    // A linear search; commands added without a button, or through AddLaterVersionCommand, give
    // nullptr.
    for (const auto& [action, button] : commandButtons_)
        if (action == command) return button;
    return nullptr;
}

void ListWindowBase::SetMarkerRule(QStringList fields,
                                   std::function<QColor(int, const QString&)> rule) {
    markerFields_ = std::move(fields);
    markerRule_ = std::move(rule);
    // Repaints the cells already on screen with the new rule.
    grid_->viewport()->update();
}

QString ListWindowBase::MarkerField(int column) const {
    // Any column outside the model's column list is treated as an ordinary column.
    if (markerFields_.isEmpty() || column < 0 ||
        column >= static_cast<int>(model_->columns().size()))
        return {};
    const QString& field = model_->columns()[static_cast<std::size_t>(column)].field;
    return markerFields_.contains(field) ? field : QString();
}

void ListWindowBase::HideSearchBox() {
    searchBox_->hide();
    // The tool bar is hidden only while it has no buttons; a later AddCommand shows it again, with
    // the search box still hidden.
    if (commandButtons_.empty()) toolBar_->hide();
}

QAction* ListWindowBase::AddLaterVersionCommand(const QString& menuText, QMenu* menu) {
    // Never given a tool-bar button; it goes in the submenu when one is given, else straight into
    // the grid's context menu.
    QAction* action = commands_.Add(menuText, [] { ShowLaterVersion(); });
    if (menu)
        menu->addAction(action);
    else
        grid_->addAction(action);
    return action;
}

void ListWindowBase::AddMenuSeparator() {
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    grid_->addAction(separator);
}

QMenu* ListWindowBase::AddSubMenu(const QString& title) {
    auto* menu = new QMenu(title, this);
    // The submenu's own action is what shows it as an entry in the grid's context menu.
    grid_->addAction(menu->menuAction());
    return menu;
}

QString ListWindowBase::SearchColumn() const {
    // With no explicit column and no model columns this gives an empty string, and TypeAhead then
    // returns false.
    if (!searchColumn_.isEmpty()) return searchColumn_;
    return model_->columns().empty() ? QString() : model_->columns().front().field;
}

int ListWindowBase::FindPrefix(const QString& column, const QString& text, int from) {
    int row = from;
    // Rows read by the key of an order that begins with the column: the rows held near the
    // start are looked through, and beyond them the server tells where the row stands, so that
    // only the rows around it (or up to it) are read; a text nothing starts with reads nothing.
    if (!serverFinder_ && serverfinder::Serves(*dataset_, column)) {
        // Held around, every row counts as held: only the rows near the last match are looked
        // through here.
        const int near = dataset_->HoldsRowsAround() ? kHeldRunSearchRows : kHeldSearchRows;
        // Scans from `from` up to the end of the contiguous read rows, but at most `near` rows.
        // For example, with from 0, 2500 rows fetched, none held after a gap, and no rows held
        // around, rows 0 to 999 are scanned.
        for (const int held =
                 std::min(dataset_->FetchedCount() - dataset_->RowsAfterUnread(), from + near);
             row < held; ++row)
            if (dataset_->TextAt(row, column).startsWith(text, Qt::CaseInsensitive)) return row;
        // Every row is read and none matched: with 300 rows all fetched, `held` is 300 and the
        // scan covered them all.
        if (row >= dataset_->FetchedCount() && dataset_->AllFetched()) return -1;
        const int found = serverfinder::FindPrefix(*dataset_, column, text);
        // When the server cannot tell, the linear loop below carries on from the row where the
        // scan stopped.
        if (found != serverfinder::kCannotTell) return found;
    }
    // Ends only through a return: a match, a server finder's answer, a failed fetch, or running
    // out of rows.
    for (;; ++row) {
        // The rows still to be read come before the rows held after them.
        if (row >= dataset_->FetchedCount() - dataset_->RowsAfterUnread() &&
            !dataset_->AllFetched()) {
            // A server finder's answer is returned as is, with no local check of the rows it read.
            if (serverFinder_) return serverFinder_(column, text);
            if (!dataset_->FetchMore(kSearchPage)) return -1;
        }
        // Once everything is read, a row past the fetched count means no row matches.
        if (row >= dataset_->FetchedCount()) return -1;
        if (dataset_->TextAt(row, column).startsWith(text, Qt::CaseInsensitive)) return row;
    }
}

bool ListWindowBase::TypeAhead(const QString& text) {
    const QString column = SearchColumn();
    if (text.isEmpty() || column.isEmpty() || !dataset_->IsActive()) return false;
    // No row before the last match starts with its text, so none starts with a longer one.
    const int from = !lastSearch_.isEmpty() && text.startsWith(lastSearch_, Qt::CaseInsensitive)
                         ? lastSearchRow_
                         : 0;
    // The count before the search shows whether it read new rows.
    const int held = dataset_->FetchedCount();
    const int row = FindPrefix(column, text, from);
    // A miss leaves the remembered match and the current row unchanged.
    if (row < 0) return false;
    lastSearch_ = text;
    lastSearchRow_ = row;
    // The grid learns of rows read just now only when it next lays itself out; until then
    // its scroll range ends at the old last row, and scrolling to the match would stop at
    // that end and ask for the next page.
    if (dataset_->FetchedCount() != held) grid_->doItemsLayout();
    return model_->MoveToRow(row);
}

QLabel* ListWindowBase::AddStatusField(std::function<QString()> text) {
    auto* label = new QLabel(this);
    statusBar_->addWidget(label);
    statusBar_->show();
    // The closure keeps the label pointer; the label is a child of this window, so it lives as
    // long as the closure list.
    statusUpdates_.push_back([label, text = std::move(text)] { label->setText(text()); });
    // Run once at once, so a new field shows its text without waiting for a dataset event.
    statusUpdates_.back()();
    return label;
}

QLabel* ListWindowBase::AddRowCountField() {
    return AddStatusField([this] {
        if (!dataset_->IsActive()) return QString();
        const int rows = dataset_->ServerRecordCount();
        // A negative count means the server's count is unknown and leaves the field blank; 1234
        // shows as "1234 poster".
        return rows < 0 ? QString() : QString::number(rows) + QStringLiteral(" poster");
    });
}

void ListWindowBase::UpdateStatus() {
    // Also clears the remembered match, so the next type-ahead starts at row 0.
    lastSearch_.clear();  // the rows may have moved
    lastSearchRow_ = 0;
    for (const auto& update : statusUpdates_) update();
}

bool ListWindowBase::NewRecord() {
    Dataset& d = *dataset_;
    // The steps go in this order: the hook may open the dataset, an edited record is saved before
    // Insert, and an Insert failure is the only one reported here.
    if (!OpenForNew()) return false;
    if (d.IsEditing() && !SaveRecord()) return false;
    if (!d.Insert()) {
        ReportError(d.LastFailure());
        return false;
    }
    ShowNewRecord();
    return true;
}

// By default no opening happens: a closed dataset refuses the new record.
bool ListWindowBase::OpenForNew() { return dataset_->IsActive(); }

bool ListWindowBase::SaveRecord() {
    const Status saved = PostOrAsk(*dataset_, CaptionsOfColumns());
    // A failure with an empty error text is returned quietly; any other failure is shown before
    // false is returned.
    if (!saved && !saved.error().text.isEmpty()) ReportError(saved.error());
    return saved.ok();
}

bool ListWindowBase::DeleteRecord() {
    Dataset& d = *dataset_;
    // An inactive or empty dataset, or a refusing DeleteAllowed hook, returns false without any
    // message.
    if (!d.IsActive() || d.IsEmpty() || !DeleteAllowed()) return false;
    const Status deleted = DeleteOrAsk(d, CaptionsOfColumns());
    // A declined confirmation cancels without a message.
    if (!deleted && !deleted.error().text.isEmpty()) ReportError(deleted.error());
    return deleted.ok();
}

ColumnCaption ListWindowBase::CaptionsOfColumns() const {
    // The closure captures `this`, so it must not be used after the list is gone. A field that is
    // not a column of the model gets an empty caption.
    return [this](const QString& field) {
        const int column = model_->ColumnOf(field);
        return column < 0 ? QString() : model_->columns()[static_cast<std::size_t>(column)].title;
    };
}

void ListWindowBase::OpenRecord() {
    // Does nothing when no opener is set or there is no current record to open.
    if (openRecord_ && dataset_->IsActive() && !dataset_->IsEmpty()) openRecord_();
}

bool ListWindowBase::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled here; all other events go to the base.
    if (event->type() != QEvent::KeyPress) return WindowBase<QDialog>::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad modifier is ignored, so keypad Enter counts as a plain Enter.
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (watched == grid_ && plain) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            key->key() == Qt::Key_Space) {
            // These keys are consumed, so Space opens the record and never starts a search.
            OpenRecord();
            return true;
        }
    }
    // Typing in the grid searches (capitals too).
    if (watched == grid_ &&
        (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier) {
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace()) {
            // The first printable character moves focus to the box and replaces its text, so the
            // search starts fresh; later keys reach the box directly. setText does not emit
            // textEdited, so TypeAhead is called here.
            searchBox_->setFocus();
            searchBox_->setText(text);
            TypeAhead(text);
            return true;
        }
    }
    if (watched == searchBox_ && plain &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        // Enter in the box opens the record the type-ahead moved to.
        OpenRecord();
        return true;
    }
    if (watched == searchBox_ && plain &&
        (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
        grid_->setFocus();
        // Only the focus moves; the key itself is not consumed here.
        return false;
    }
    return WindowBase<QDialog>::eventFilter(watched, event);
}

}  // namespace ui
