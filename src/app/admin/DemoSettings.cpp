/*
 * Fills the demo company's settings into a company ini's section STANDARD without overwriting any
 * value a user has already made. WriteDemoSettings loads the ini when the file exists, passes each
 * demo account's posting setting and each company and print pair through SetMissing, then adds a
 * PDF folder and creates that folder when the ini points at it. SetMissing is the one gate for
 * every key: it writes only where the value is empty or "0" and records the key. The file is saved
 * only when the IniFile reports a change, after its folder is made.
 */
#include "app/admin/DemoSettings.h"

#include <QDir>
#include <QFileInfo>

#include "app/admin/DemoData.h"
#include "frame/IniFile.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"

using namespace frame;

namespace admin {

namespace {
// The only section read or written here; SetMissing and the PDF folder check both use it.
const QString kStandard = QStringLiteral("STANDARD");

// The demo company's own data (the setup's company page), letterhead and print settings.
const std::pair<const char*, const char*> kPrintSettings[] = {
    {"Firma_Navn", "Varlokken Demo AS"},
    {"Firma_GateAdresse", "Kirkegata 15"},
    {"Firma_PostAdresse", "Postboks 2301 Sentrum"},
    {"Firma_PostNr", "0150"},
    {"Firma_PostSted", "OSLO"},
    {"Firma_Telefax", "22 12 34 57"},
    {"Firma_Mobil", "912 34 567"},
    {"HTML_HomePage", "https://www.varlokken-demo.no"},
    {"Firma_Telefon", "22 12 34 56"},
    {"Firma_OrgNr", "987 654 325 MVA"},
    {"Firma_Epost", "post@varlokken-demo.no"},
    {"Firma_KontoNr", "1503.12.34562"},
    {"FakturaTekst1", "Takk for handelen!"},
    {"FakturaTekst2", "Ved betaling, oppgi fakturanummeret som referanse."},
    {"PurreTekst1", "Vi kan ikke se å ha mottatt betaling for denne fakturaen."},
    {"PurreTekst2", "Vennligst betal omgående. Har du betalt, se bort fra denne purringen."},
    {"Skriver_VenstreMarg", "15"},
    {"Skriver_HoyreMarg", "15"},
    {"Skriver_ToppMarg", "15"},
    {"Skriver_BunnMarg", "20"},
    // The working day the hours are split by, and the price of an hour's work.
    {"Arbeid_ArbeidstidStart", "07:30"},
    {"Arbeid_ArbeidstidSlutt", "15:30"},
    {"Arbeid_PauseTid1", "11:30"},
    {"Arbeid_PauseLengd1", "30"},
    {"Arbeid_Timepris", "850"},
    {"Arbeid_Kostpris", "450"},
};

void SetMissing(IniFile& ini, const QString& key, const QString& value, QStringList* written) {
    const QString old = ini.Value(kStandard, key).trimmed();
    // Trimmed first, so " 0 " counts as unset like an empty value; an account number left at 0 is
    // replaced.
    if (!old.isEmpty() && old != u"0") return;
    ini.SetValue(kStandard, key, value);
    // `written` gets the key, not the value, and may be null.
    if (written) *written << key;
}
}  // namespace

QString DemoCompanyIniPath() {
    // The working folder wins only when sevrante.ini there is a regular file; a folder of that
    // name falls through to the base folder's etc/sevrante.ini, which is not checked.
    const QFileInfo here(QDir::current().filePath(QStringLiteral("sevrante.ini")));
    if (here.isFile()) return here.absoluteFilePath();
    return platform::BaseFolder() + QStringLiteral("etc/sevrante.ini");
}

Status WriteDemoSettings(const QString& path, QStringList* written) {
    IniFile ini;
    // A missing file is not an error: the ini starts empty and takes every setting. A file that
    // exists but fails to load stops before any write.
    if (QFileInfo(path).isFile() && !ini.Load(path))
        return Error{QStringLiteral("kan ikke lese ") + path, 0, QString()};
    for (const DemoAccount& a : DemoAccounts())
        if (a.setting)
            SetMissing(ini, QString::fromUtf8(a.setting), QString::number(a.number), written);
    for (const auto& [key, value] : kPrintSettings)
        SetMissing(ini, QString::fromUtf8(key), QString::fromUtf8(value), written);
    const QString pdfFolder = platform::BaseFolder() + QStringLiteral("PDF/");
    SetMissing(ini, QStringLiteral("PDF-mappe"), pdfFolder, written);
    // Read back after SetMissing: when the ini already named another PDF folder, that folder is
    // neither checked nor made. A failure here returns before Save, so none of the settings
    // gathered above reach the file.
    const QString pdfSetting = ini.Value(kStandard, QStringLiteral("PDF-mappe"));
    if (pdfSetting == pdfFolder && !QFileInfo(pdfFolder).isDir() &&
        platform::MakePath(pdfFolder) != 0)
        return Error{QStringLiteral("kan ikke opprette mappen ") + pdfFolder, 0, QString()};
    // Every key was already set: the file is not rewritten.
    if (!ini.Modified()) return {};
    const QString folder = QFileInfo(path).absolutePath();
    // On a fresh workstation the ini's folder (e.g. <base folder>/etc) may not exist yet; Save
    // needs it.
    if (!QFileInfo(folder).isDir() && platform::MakePath(folder) != 0)
        return Error{QStringLiteral("kan ikke opprette mappen ") + folder, 0, QString()};
    return ini.Save(path);
}

}  // namespace admin
