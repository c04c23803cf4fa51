#pragma once
// The sales layouts' tests: the sales fixture's data module on a fresh schema, a company with
// its contact and our user, a fresh print engine on the preview's canvas, and helpers that
// find what was drawn where on the recorded pages.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <algorithm>
#include <vector>

#include "../../sales/SalesFixture.h"
#include "print/PrintEngine.h"
#include "print/layouts/SalesLayouts.h"

using namespace print;
using namespace layouts;

// Texts in the messages of failed expectations.
inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

class LayoutFixture : public SalesFixture {
  protected:
    LayoutFixture() {
        static int argc = 1;
        static char name[] = "layouts_tests";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
        for (const char* key :
             {"Skriver_VenstreMarg", "Skriver_HoyreMarg", "Skriver_ToppMarg", "Skriver_BunnMarg"})
            Set(key, QStringLiteral("25"));
        Set("Firma_Navn", QStringLiteral("Varlokken Demo AS"));
        PrintEngine::Reset();
        LayoutOptions() = SalesLayoutOptions{};
        companyId_ = Insert("company", "custno,companyname,streetaddress,postalcode,city,phone",
                            "'10001','Kunde AS','Storgata 1','0150','OSLO','22 33 44 55'");
        db_.Exec("INSERT INTO users (id,realname) VALUES (7,'Ola Selger')");
        contactId_ = Insert("contact", "realname", "'Kari Kunde'");
    }
    ~LayoutFixture() override {
        PrintEngine::Reset();
        LayoutOptions() = SalesLayoutOptions{};
    }

    void Set(const char* key, const QString& value) {
        ctx_.config().WriteIniString(QString::fromLatin1(key), value);
    }

    static std::string Table(DocumentKind kind) {
        switch (kind) {
            case DocumentKind::Order:
                return "orders";
            case DocumentKind::PurchaseOrder:
                return "po";
            case DocumentKind::Offer:
                return "offer";
            case DocumentKind::Invoice:
                return "invoice";
        }
        return "orders";
    }
    // A document of the company, ours and their reference, number 5001, dated 2.3.2026,
    // open as its window shows it; `columns` and `values` add to it.
    int NewDocument(DocumentKind kind, const std::string& columns = "",
                    const std::string& values = "") {
        const int id = Insert(Table(kind),
                              "companyid,userid,external_contact,ordernumber,orderdate" +
                                  (columns.empty() ? "" : "," + columns),
                              std::to_string(companyId_) + ",7," + std::to_string(contactId_) +
                                  ",'5001','2026-03-02'" + (values.empty() ? "" : "," + values));
        Open(kind, id);
        return id;
    }
    // A line of the document with its stored sums; `more` and `moreValues` add columns.
    int Line(DocumentKind kind, int documentId, const std::string& code, double price, double count,
             const std::string& mark = "", const std::string& more = "",
             const std::string& moreValues = "") {
        const std::string sum = std::to_string(price * count);
        return AddLine(DocumentIdColumn(kind).toStdString(), documentId, code, price, count,
                       "mark,producttext,sum,sumcost" + (more.empty() ? "" : "," + more),
                       "'" + mark + "','Vare " + code + "'," + sum + "," + sum +
                           (moreValues.empty() ? "" : "," + moreValues));
    }
    // Shows the document's lines again, as its window does after a change on the server.
    void Reshow(DocumentKind kind, int id) { Open(kind, id); }

    // One run of `layout` on the preview's canvas.
    const std::vector<RecordedPage>& Run(void (*layout)()) {
        Engine().SetLayout(layout);
        return Engine().Run(Engine().PreviewCanvas());
    }

  public:
    // Every text drawn, page after page.
    static QStringList Texts(const std::vector<RecordedPage>& pages) {
        QStringList texts;
        for (const RecordedPage& p : pages) texts << p.Texts();
        return texts;
    }
    // The first text item `text` on any page, and its page.
    static const PageItem* Find(const std::vector<RecordedPage>& pages, const QString& text,
                                const RecordedPage** page = nullptr) {
        for (const RecordedPage& p : pages)
            if (const PageItem* item = p.FindText(text)) {
                if (page) *page = &p;
                return item;
            }
        return nullptr;
    }
    // The texts whose top is `top`, from left to right.
    static QStringList RowAt(const RecordedPage& page, int top) {
        std::vector<const PageItem*> row;
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Text && item.rect.top() == top && !item.text.isEmpty())
                row.push_back(&item);
        std::sort(row.begin(), row.end(), [](const PageItem* a, const PageItem* b) {
            return a->rect.left() < b->rect.left();
        });
        QStringList texts;
        for (const PageItem* item : row) texts << item->text;
        return texts;
    }
    // The texts from `text` to the right on the row it stands on.
    static QStringList RowOf(const std::vector<RecordedPage>& pages, const QString& text) {
        const RecordedPage* page = nullptr;
        const PageItem* item = Find(pages, text, &page);
        if (!item) return {QStringLiteral("<missing>")};
        const QStringList row = RowAt(*page, item->rect.top());
        return row.mid(row.indexOf(text));
    }
    // The row of texts next below the last text `text` (a title of the totals box).
    static QStringList RowBelow(const std::vector<RecordedPage>& pages, const QString& text) {
        const RecordedPage* page = nullptr;
        const PageItem* item = nullptr;
        for (const RecordedPage& p : pages)
            for (const PageItem& i : p.items)
                if (i.kind == PageItem::Kind::Text && i.text == text) {
                    page = &p;
                    item = &i;
                }
        if (!item) return {QStringLiteral("<missing>")};
        int next = -1;
        for (const PageItem& other : page->items)
            if (other.kind == PageItem::Kind::Text && other.rect.top() > item->rect.top() &&
                (next < 0 || other.rect.top() < next))
                next = other.rect.top();
        return next < 0 ? QStringList{} : RowAt(*page, next);
    }
    // Whether some page has a row of exactly these texts.
    static bool HasRow(const std::vector<RecordedPage>& pages, const QStringList& row) {
        for (const RecordedPage& p : pages)
            for (const PageItem& item : p.items)
                if (item.kind == PageItem::Kind::Text && RowAt(p, item.rect.top()) == row)
                    return true;
        return false;
    }
    // No two texts of a page cover each other.
    static void ExpectNoOverprint(const std::vector<RecordedPage>& pages) {
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const auto& items = pages[p].items;
            for (std::size_t i = 0; i < items.size(); ++i)
                for (std::size_t j = i + 1; j < items.size(); ++j) {
                    const PageItem& a = items[i];
                    const PageItem& b = items[j];
                    if (a.kind != PageItem::Kind::Text || b.kind != PageItem::Kind::Text ||
                        a.text.isEmpty() || b.text.isEmpty())
                        continue;
                    EXPECT_FALSE(a.rect.adjusted(1, 1, -1, -1).intersects(b.rect))
                        << "page " << p + 1 << ": \"" << a.text.toStdString() << "\" and \""
                        << b.text.toStdString() << "\"";
                }
        }
    }

  protected:
    int companyId_ = 0;
    int contactId_ = 0;
};
