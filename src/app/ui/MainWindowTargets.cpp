/*
 * Maps each button string to the window it opens and an argument for that window. The map is a
 * QHash built once on first use. Panel buttons are keyed by caption with "&" included; new-record
 * buttons are keyed by their hint. The keys must match the strings in MainWindowPanelRules
 * exactly, and "TFM" must equal kTfmButtonCaption. If a caption changes there but not here, the
 * button gets an empty window name.
 */
#include "app/ui/MainWindowTargets.h"

#include <QHash>

namespace app_ui {

namespace {

// The function-local static is built on the first call and shared by every later lookup.
const QHash<QString, MainWindowTarget>& Targets() {
    static const QHash<QString, MainWindowTarget> targets = {
        // Panel buttons.
        {QStringLiteral("Fir&maer"), {QStringLiteral("CompanyListForm"), QString()}},
        {QStringLiteral("&Kontakter"), {QStringLiteral("ContactListForm"), QString()}},
        {QStringLiteral("K&alender"), {QStringLiteral("CalendarListForm"), QString()}},
        {QStringLiteral("TODO"), {QStringLiteral("CalendarListForm"), QStringLiteral("todo")}},
        {QStringLiteral("&Ordre"), {QStringLiteral("OrderListForm"), QString()}},
        {QStringLiteral("&Tilbud"), {QStringLiteral("OfferListForm"), QString()}},
        {QStringLiteral("&Nyheter"), {QStringLiteral("NewsListForm"), QString()}},
        {QStringLiteral("&Reklame"), {QStringLiteral("BannerListForm"), QString()}},
        {QStringLiteral("&Innkjøp"), {QStringLiteral("POListForm"), QString()}},
        {QStringLiteral("&Vareregister"), {QStringLiteral("ProductListForm"), QString()}},
        {QStringLiteral("Varelager"), {QStringLiteral("ProductStoreForm"), QString()}},
        {QStringLiteral("Varegrupper"), {QStringLiteral("ProductGroupListForm"), QString()}},
        {QStringLiteral("Varetransaksjoner"), {QStringLiteral("ItemsListForm"), QString()}},
        {QStringLiteral("&Prosjekt"), {QStringLiteral("ProjectListForm"), QString()}},
        {QStringLiteral("&Dokumenter"), {QStringLiteral("DocumentListForm"), QString()}},
        {QStringLiteral("Timeregistrering"), {QStringLiteral("CalendarRegListForm"), QString()}},
        {QStringLiteral("Vareuttak"), {QStringLiteral("ItemsProjectForm"), QString()}},
        {QStringLiteral("Avvik"), {QStringLiteral("DeviationListForm"), QString()}},
        {QStringLiteral("&Utstyr"), {QStringLiteral("AssetListForm"), QString()}},
        {QStringLiteral("&Jobber"), {QStringLiteral("JobListForm"), QString()}},
        {QStringLiteral("Sertifikater"), {QStringLiteral("CertificateListForm"), QString()}},
        {QStringLiteral("KASSE"), {QStringLiteral("ShopCashierForm"), QString()}},
        {QStringLiteral("&Faktura"), {QStringLiteral("InvoiceListForm"), QString()}},
        {QStringLiteral("Kontoplan"), {QStringLiteral("AccountListForm"), QString()}},
        {QStringLiteral("Posteringer"), {QStringLiteral("EntriesListForm"), QString()}},
        {QStringLiteral("Butikk"), {QStringLiteral("ShopForm"), QString()}},
        {QStringLiteral("TFM"), {QStringLiteral("TFMForm"), QString()}},
        {QStringLiteral("Kalkulator"), {QStringLiteral("KalkulatorForm"), QString()}},
        {QStringLiteral("Nettleser"), {QStringLiteral("BrowserForm"), QString()}},
        // The new-record row, by hint: the "Ny" command of each list.
        {QStringLiteral("Ny timeoppføring"),
         {QStringLiteral("CalendarRegListForm"), QStringLiteral("new")}},
        {QStringLiteral("Nytt firma"), {QStringLiteral("CompanyListForm"), QStringLiteral("new")}},
        {QStringLiteral("Ny postering"),
         {QStringLiteral("EntriesListForm"), QStringLiteral("new")}},
        {QStringLiteral("Nytt dokument"),
         {QStringLiteral("DocumentListForm"), QStringLiteral("new")}},
        {QStringLiteral("Ny vare"), {QStringLiteral("ProductListForm"), QStringLiteral("new")}},
        {QStringLiteral("Nytt innkjøp"), {QStringLiteral("POListForm"), QStringLiteral("new")}},
        {QStringLiteral("Ny ordre"), {QStringLiteral("OrderListForm"), QStringLiteral("new")}},
        {QStringLiteral("Nytt tilbud"), {QStringLiteral("OfferListForm"), QStringLiteral("new")}},
    };
    return targets;
}

}  // namespace

// QHash::value returns a default-constructed target, with an empty window and argument, when the
// key is absent.
MainWindowTarget MainWindowTargetOf(const QString& caption) { return Targets().value(caption); }

}  // namespace app_ui
