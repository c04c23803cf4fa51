/*
 * Builds the main window's panel table once and answers rights questions from it, with no widgets
 * involved. The two helpers make button rules. Read sets the button's key and the letter 'R'.
 * Always leaves the key empty, so ButtonAllowed passes the button for every user. The order of the
 * push_back calls in BuildRules is the top-to-bottom order of the panels. MainPanelRule and
 * HideablePanels look things up by scanning the table. PanelAllowed and ButtonAllowed test one
 * rule against a user's LogonValues.
 */
#include "app/ui/MainWindowPanelRules.h"

#include "data/Rights.h"
#include "frame/LogonValues.h"

using namespace frame;
using namespace data;

namespace app_ui {

namespace {
// The button needs the read right on key and has no tooltip.
PanelButtonRule Read(const char* caption, const char* key) {
    return {QString::fromUtf8(caption), QString::fromUtf8(key), u'R', QString()};
}
// The new-record row passes its hint, which later serves as the button's lookup key; module
// buttons leave it empty.
PanelButtonRule Always(const char* caption, const char* hint = "") {
    return {QString::fromUtf8(caption), QString(), QChar(), QString::fromUtf8(hint)};
}

std::vector<PanelRule> BuildRules() {
    std::vector<PanelRule> rules;
    // No hide key and no read keys, so PanelAllowed always passes this row and HideablePanels
    // leaves it out.
    rules.push_back({MainPanel::NewRecord,
                     QString(),
                     {},
                     {Always("Time", "Ny timeoppføring"), Always("Firma", "Nytt firma"),
                      Always("Ansatt", "Ny ansatt"), Always("Post.", "Ny postering"),
                      Always("Dok.", "Nytt dokument"), Always("Vare", "Ny vare"),
                      Always("Innkj.", "Nytt innkjøp"), Always("Ordre", "Ny ordre"),
                      Always("Tilbud", "Nytt tilbud")}});
    rules.push_back({MainPanel::Standard,
                     QStringLiteral("HideStdPanel"),
                     {QStringLiteral("contact"), QStringLiteral("company"), QStringLiteral("task")},
                     {Read("Fir&maer", "company"), Read("&Kontakter", "contact"),
                      Read("K&alender", "task"), Read("TODO", "task")}});
    rules.push_back({MainPanel::Sale,
                     QStringLiteral("HideSalePanel"),
                     {QStringLiteral("orders"), QStringLiteral("offer"), QStringLiteral("news"),
                      QStringLiteral("banner")},
                     {Read("&Ordre", "orders"), Read("&Tilbud", "offer"), Read("&Nyheter", "news"),
                      Read("&Reklame", "banner")}});
    // "Varetransaksjoner" is written out in full because it needs the admin letter 'A' on "items",
    // which Read cannot set.
    rules.push_back(
        {MainPanel::Purchase,
         QStringLiteral("HidePOPanel"),
         {QStringLiteral("po"), QStringLiteral("product"), QStringLiteral("productview")},
         {Read("&Innkjøp", "po"),
          Read("&Vareregister", "product"),
          Read("Varelager", "product"),
          Read("Varegrupper", "productview"),
          {QStringLiteral("Varetransaksjoner"), QStringLiteral("items"), u'A', QString()}}});
    rules.push_back({MainPanel::Project,
                     QStringLiteral("HideProjectPanel"),
                     {QStringLiteral("project"), QStringLiteral("document"),
                      QStringLiteral("subproject"), QStringLiteral("calendar")},
                     {Read("&Prosjekt", "project"), Read("Timeregistrering", "calendar"),
                      Always("&Dokumenter"), Always("Vareuttak"), Always("Avvik")}});
    rules.push_back({MainPanel::Asset,
                     QStringLiteral("HideAssetPanel"),
                     {QStringLiteral("asset"), QStringLiteral("jobs"), QStringLiteral("users")},
                     {Read("&Utstyr", "asset"), Read("&Jobber", "jobs"), Read("Personal", "users"),
                      Always("Sertifikater")}});
    // The read keys decide whether the panel shows, but every button is Always. A user with read
    // on any one of the three keys sees all five buttons.
    rules.push_back(
        {MainPanel::Account,
         QStringLiteral("HideAccountPanel"),
         {QStringLiteral("invoice"), QStringLiteral("accounts"), QStringLiteral("entries")},
         {Always("KASSE"), Always("&Faktura"), Always("Kontoplan"), Always("Posteringer"),
          Always("Butikk")}});
    // No read keys, so rights never hide this panel; only its hide key does.
    rules.push_back({MainPanel::Tool,
                     QStringLiteral("HideToolPanel"),
                     {},
                     {Always("Filer"),
                      Always("PDF-mappe"),
                      Always("Kalkulator"),
                      Always("Nettleser"),
                      {kTfmButtonCaption, QString(), QChar(), QStringLiteral("TFM-koder")},
                      Always("WEB", "Varlokken på WEB")}});
    return rules;
}
}  // namespace

const std::vector<PanelRule>& MainPanelRules() {
    // A function-local static, built on the first call; the returned reference stays valid for the
    // rest of the program.
    static const std::vector<PanelRule> rules = BuildRules();
    return rules;
}

const PanelRule& MainPanelRule(MainPanel panel) {
    for (const PanelRule& rule : MainPanelRules())
        if (rule.panel == panel) return rule;
    // All eight MainPanel values have a rule, so this fallback to the new-record row is reached
    // only for a value outside the enum.
    return MainPanelRules().front();
}

std::vector<MainPanel> HideablePanels() {
    std::vector<MainPanel> panels;
    for (const PanelRule& rule : MainPanelRules())
        if (!rule.hideKey.isEmpty()) panels.push_back(rule.panel);
    return panels;
}

bool PanelAllowed(const PanelRule& rule, const LogonValues& logon) {
    // For example, Tool has no read keys and passes. Standard passes for a user who may read only
    // "task".
    if (rule.readKeys.isEmpty()) return true;
    for (const QString& key : rule.readKeys)
        if (HasReadRight(logon, key)) return true;
    return false;
}

bool ButtonAllowed(const PanelButtonRule& rule, const LogonValues& logon) {
    // For example, "Varetransaksjoner" shows only when HasRight(logon, "items", 'A') holds.
    if (rule.key.isEmpty()) return true;
    return HasRight(logon, rule.key, rule.letter);
}

}  // namespace app_ui
