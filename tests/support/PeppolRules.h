#pragma once
// The official Peppol BIS Billing 3.0 and EN 16931 rules, run on written documents through
// the team's ../shared/peppol/validate.sh beside the project. A clone without that folder
// skips the check and says so.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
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

}  // namespace testsupport
