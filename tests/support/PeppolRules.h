#pragma once
// The official Peppol BIS Billing 3.0 and EN 16931 rules, run on written documents through
// the team's ../shared/peppol/validate.sh beside the project. A clone without that folder
// skips the check and says so.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStringList>

#include <iostream>

namespace testsupport {

inline QString PeppolValidator() {
    return QStringLiteral(VARLOKKEN_PEPPOL_DIR) + QStringLiteral("/validate.sh");
}

// Adds a failure naming every fatal rule the files break.
inline void ExpectPeppolValid(const QStringList& files) {
    const QString script = PeppolValidator();
    if (!QFileInfo(script).isFile()) {
        std::cerr << "Peppol rules not checked: " << script.toStdString()
                  << " is absent (the folder ../shared/peppol beside the project)\n";
        ::testing::Test::RecordProperty("peppol_rules", "skipped: validate.sh absent");
        return;
    }
    QProcess p;
    p.start(QStringLiteral("bash"), QStringList{script} + files);
    ASSERT_TRUE(p.waitForFinished(300000)) << "validate.sh did not finish";
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString() << err.toStdString();
}

// The unit codes the EN 16931 rules accept (rule BR-CL-23: UN/ECE Recommendation 20 with
// the packages of Recommendation 21), read from the compiled rules; empty when they are absent.
inline QSet<QString> PeppolUnitCodes() {
    QFile rules(QStringLiteral(VARLOKKEN_PEPPOL_DIR) + QStringLiteral("/CEN-EN16931-UBL.xsl"));
    if (!rules.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(rules.readAll());
    // The assertion's test precedes its id: contains(' 10 11 ... ZZ', concat(...)).
    const qsizetype rule = text.indexOf(QStringLiteral("id=\"BR-CL-23\""));
    if (rule < 0) return {};
    const qsizetype from = text.lastIndexOf(QStringLiteral("contains(' "), rule);
    if (from < 0) return {};
    const qsizetype start = from + qsizetype(sizeof("contains('")) - 1;
    const qsizetype end = text.indexOf(QLatin1Char('\''), start);
    if (end < 0) return {};
    QSet<QString> codes;
    for (const QString& code :
         text.mid(start, end - start).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        codes.insert(code);
    return codes;
}

}  // namespace testsupport
