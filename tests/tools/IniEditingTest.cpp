// Editing the ini files while the program runs: the program's copy is written before the
// editor opens, and what the editor saved is read in, so neither side loses its changes.
#include "ToolsFixture.h"
#include "frame/IniFile.h"
#include "tools/IniEditing.h"
#include "tools/TextEditor.h"

using namespace tools;

namespace {

class IniEditingTest : public ToolsFixture {
  protected:
    QString Company() { return ctx_.config().CompanyIniPath(); }
    QString OnDisk(const QString& path, const QString& section, const QString& key) {
        IniFile ini;
        ini.Load(path);
        return ini.Value(section, key);
    }
    // What the user does in the editor: one key changed in the file.
    void EditOnDisk(const QString& path, const QString& section, const QString& key,
                    const QString& value) {
        IniFile ini;
        ASSERT_TRUE(ini.Load(path));
        ini.SetValue(section, key, value);
        QThread::msleep(20);  // a later time stamp than the program's write
        ASSERT_TRUE(ini.Save(path));
    }
};

TEST_F(IniEditingTest, TheCompanyIniIsWrittenBeforeTheEditorAndReadAfterIt) {
    ConfigStore& config = ctx_.config();
    config.WriteIniString("Firma_Navn", "Nordlys AS");  // only in memory so far
    IniEditing editing(config);
    ASSERT_TRUE(editing.Edit(Company()));
    EXPECT_EQ(Opened(), QStringList{Company()});
    EXPECT_EQ(OnDisk(Company(), "STANDARD", "Firma_Navn"), "Nordlys AS");

    EditOnDisk(Company(), "STANDARD", "Firma_Telefon", "22 33 44 55");
    EXPECT_TRUE(editing.RereadChanged());
    EXPECT_EQ(config.ReadIniString("Firma_Telefon"), "22 33 44 55");
    EXPECT_EQ(config.ReadIniString("Firma_Navn"), "Nordlys AS");
    EXPECT_FALSE(editing.RereadChanged());  // nothing new

    // The end of the program keeps the editor's change.
    config.CloseCompanyIni();
    EXPECT_EQ(OnDisk(Company(), "STANDARD", "Firma_Telefon"), "22 33 44 55");
}

TEST_F(IniEditingTest, WithoutAnEditNothingIsReadAgain) {
    ConfigStore& config = ctx_.config();
    IniEditing editing(config);
    EXPECT_FALSE(editing.RereadChanged());  // nothing was opened
    ASSERT_TRUE(editing.Edit(Company()));
    config.WriteIniString("Firma_Navn", "Endret i programmet");
    EXPECT_FALSE(editing.RereadChanged());
    EXPECT_EQ(config.ReadIniString("Firma_Navn"), "Endret i programmet");
}

TEST_F(IniEditingTest, ThePerUserIniIsWrittenBeforeTheEditorAndReadAfterIt) {
    ConfigStore& config = ctx_.config();
    SetUserKey("LastInputStr", "fra programmet");
    IniEditing editing(config);
    const QString user = config.UserIniPath();
    ASSERT_TRUE(editing.Edit(user));
    EXPECT_EQ(OnDisk(user, "STANDARD", "LastInputStr"), "fra programmet");
    EditOnDisk(user, "STANDARD", "NettleserHjemmeside", "www.kari.no");
    editing.RereadChanged();
    EXPECT_EQ(UserKey("NettleserHjemmeside"), "www.kari.no");
    EXPECT_EQ(UserKey("LastInputStr"), "fra programmet");
    config.CloseCompanyIni();
    EXPECT_EQ(OnDisk(user, "STANDARD", "NettleserHjemmeside"), "www.kari.no");
}

TEST_F(IniEditingTest, AnExecutableTextFileGoesToTheEditorAndIsNeverRun) {
    // Text files on shared or mounted folders often carry the executable mark.
    const QString file = home_.Path("hosts");
    const QString ran = home_.Path("ran.txt");
    TempHome::Write(file, QString("#!/bin/sh\ntouch '%1'\n").arg(ran).toUtf8());
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(OpenInTextEditor(file));
    EXPECT_EQ(Opened(), QStringList{file});
    QThread::msleep(100);
    EXPECT_FALSE(QFile::exists(ran));
}

}  // namespace
