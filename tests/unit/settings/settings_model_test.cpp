// The typed settings: what a file without keys gives, where each key lands,
// and when the owner tells of a change.
#include "ini_test_support.h"
#include "settings.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringEncoder>

#include <functional>

namespace {

// Writes lines (UTF-8 here, GBK in the file) with CRLF ends.
QByteArray gbk(const QString& lines) {
    QString crlf = lines;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QStringEncoder encoder("GB18030");
    return encoder.encode(crlf);
}

class SettingsModelTest : public IniFixture {};

TEST_F(SettingsModelTest, AFileWithoutKeysGivesTheDefaults) {
    IniFile ini(path());
    const Settings settings(ini);
    EXPECT_EQ(settings.run(), RunSettings{});
    EXPECT_EQ(settings.run().countMode, 1);
    EXPECT_EQ(settings.run().usedNote, QStringLiteral("实际用时"));
    for (int g = 1; g <= 8; ++g)
        EXPECT_EQ(settings.stage(g), StagePlan{}) << "stage " << g;
    EXPECT_EQ(settings.stage(1).standardSeconds(), 5 * 3600 + 5 * 60);
    EXPECT_FALSE(settings.stage(1).overtimeNote.has_value());
    EXPECT_EQ(settings.stage(1).overtimeNoteOrDefault(), QStringLiteral("超\u3000时："));
    EXPECT_EQ(settings.look(0).backStart, 15780518);
    EXPECT_EQ(settings.look(0).backStop, -16777214);
    EXPECT_EQ(settings.look(6).backStop, 65535);
    EXPECT_EQ(settings.look(7).backStart, 255);
    EXPECT_EQ(settings.hotkeys(), HotkeySettings{});
    EXPECT_EQ(settings.hotkeys().stop, QStringLiteral("F11"));
    EXPECT_EQ(settings.titles().first, QStringLiteral("Velkaro工作室"));
    EXPECT_EQ(settings.program(), ProgramSettings{});
    EXPECT_TRUE(settings.program().restoreRun);
    EXPECT_EQ(settings.program().keepRecordDays, 365);
    EXPECT_FALSE(fileExists()); // reading creates nothing
}

// One key of the file and the typed value it must reach.
struct KeyCase {
    const char* name;
    const char* lines;
    std::function<QString(const Settings&)> field;
    const char* expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsKeyTest : public IniFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SettingsKeyTest, TheKeyReachesItsField) {
    putFile(gbk(QString::fromUtf8(GetParam().lines)));
    IniFile ini(path());
    const Settings settings(ini);
    EXPECT_EQ(GetParam().field(settings), QString::fromUtf8(GetParam().expected));
}

QString n(qint64 value) {
    return QString::number(value);
}
QString b(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

const KeyCase kKeyCases[] = {
    {"CountMode", "[SYSTEM]\njsMode=0", [](const Settings& s) { return n(s.run().countMode); }, "0"},
    {"UnknownCountModeKept", "[SYSTEM]\njsMode=7", [](const Settings& s) { return n(s.run().countMode); }, "7"},
    {"AutoStop", "[SYSTEM]\nAutoStop=1", [](const Settings& s) { return b(s.run().autoStop); }, "true"},
    {"SeparatorBlinks", "[TIMELABEL]\nMaoHao=0", [](const Settings& s) { return b(s.run().separatorBlinks); }, "false"},
    {"ReadOutLayout", "[SYSTEM]\nShowType=3", [](const Settings& s) { return n(s.run().readOutLayout); }, "3"},
    {"ZeroPadding", "[SYSTEM]\nAddZero=2", [](const Settings& s) { return n(s.run().zeroPadding); }, "2"},
    {"AutoAdjust", "[SYSTEM]\nAutoAdjust=1", [](const Settings& s) { return b(s.run().autoAdjust); }, "true"},
    {"WindowMode", "[SYSTEM]\nShowMode=1", [](const Settings& s) { return n(s.run().windowMode); }, "1"},
    {"OverSign", "[TIMELABEL]\nOverSign=+", [](const Settings& s) { return s.run().overSign; }, "+"},
    {"AutoStopNote", "[NOTELABEL]\nText_AutoStop=到点", [](const Settings& s) { return s.run().autoStopNote; },
     "到点"},
    {"UsedNote", "[NOTELABEL]\nText_Stop1=用了", [](const Settings& s) { return s.run().usedNote; }, "用了"},
    {"OvertimeNote", "[NOTELABEL]\nText_Stop2=超了", [](const Settings& s) { return s.run().overtimeNote; }, "超了"},
    {"SectionsIgnoreCase", "[system]\nJSMODE=2", [](const Settings& s) { return n(s.run().countMode); }, "2"},
    {"StageName", "[TIME]\nName_3=辩论", [](const Settings& s) { return s.stage(3).name; }, "辩论"},
    {"StageStandard", "[TIME]\nTime_H_ST2=1\nTime_M_ST2=2\nTime_S_ST2=3",
     [](const Settings& s) { return n(s.stage(2).standardSeconds()); }, "3723"},
    {"StageSecondsAsTheDialogWritesThem", "[TIME]\nTime_s_ST4=9",
     [](const Settings& s) { return n(s.stage(4).seconds); }, "9"},
    {"Alarm", "[TIME]\nT38=1\nTime_H_A38=0\nTime_M_A38=1\nTime_S_A38=5\nNote_A38=快",
     [](const Settings& s) {
         const AlarmPlan& a = s.stage(8).alarms[2];
         return b(a.enabled) + " " + n(a.totalSeconds()) + " " + a.note;
     },
     "true 65 快"},
    {"FinalSeconds", "[TIME]\nT61=1\nTime_M_djs1=1\nTime_S_djs1=10",
     [](const Settings& s) { return n(s.stage(1).finalSecondsTotal()); }, "70"},
    {"FinalSecondsOff", "[TIME]\nT61=0\nTime_M_djs1=1",
     [](const Settings& s) { return n(s.stage(1).finalSecondsTotal()); }, "0"},
    {"StageNotes", "[TIME]\nNote_ST5=开\nNote_D5=读\nNote_O5=",
     [](const Settings& s) {
         return s.stage(5).startNote + s.stage(5).finalNote + "|" + b(s.stage(5).overtimeNote.has_value());
     },
     "开读|true"},
    {"LookColours", "[TIMELABEL]\nTLC7=255\n[BK]\nBKC7=1\nBKC17=2",
     [](const Settings& s) { return n(s.look(7).timeColor) + " " + n(s.look(7).backStart) + " " + n(s.look(7).backStop); },
     "255 1 2"},
    {"LookPicture", "[BK]\nBKBMP2=1\nBKF2=背景.png",
     [](const Settings& s) { return b(s.look(2).showsPicture) + " " + s.look(2).picture; }, "true 背景.png"},
    {"LookFlashAndSound", "[FLASH]\nF6=1\n[Sound]\nSF6=tick.wav",
     [](const Settings& s) { return b(s.look(6).flash) + " " + s.look(6).sound; }, "true tick.wav"},
    {"Hotkeys", "[SYSTEM]\nHotkey=1\n[Hotkey]\nstart=Ctrl+F5\npause=F9\nstop=F12",
     [](const Settings& s) {
         const HotkeySettings& h = s.hotkeys();
         return b(h.enabled) + " " + h.start + " " + h.pause + " " + h.stop;
     },
     "true Ctrl+F5 F9 F12"},
    {"Titles", "[Title1]\nCaption=第一\nCenter=0\n[Title2]\nCaption=第二",
     [](const Settings& s) {
         const TitleSettings& t = s.titles();
         return t.first + t.second + b(t.centerFirst) + b(t.centerSecond);
     },
     "第一第二falsetrue"},
    {"Remote", "[REMOTE]\nEnabled=1\nPort=5050\nToken=abc",
     [](const Settings& s) { return b(s.remote().enabled) + " " + n(s.remote().port) + " " + s.remote().token; },
     "true 5050 abc"},
    {"Program", "[SYSTEM]\nRestoreRun=0\nLanguage=en\n[RECORD]\nKeepDays=30",
     [](const Settings& s) {
         const ProgramSettings& p = s.program();
         return b(p.restoreRun) + " " + n(p.keepRecordDays) + " " + p.language;
     },
     "false 30 en"},
    {"ProgramNonsenseMeansDefaults", "[SYSTEM]\nLanguage=xx\n[RECORD]\nKeepDays=-4",
     [](const Settings& s) { return n(s.program().keepRecordDays) + "|" + s.program().language; }, "0|"},
};

INSTANTIATE_TEST_SUITE_P(Keys, SettingsKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsModelTest, AStagePlanIsWrittenInTheDialogsOrderAndReadBack) {
    IniFile ini(path());
    Settings settings(ini);
    StagePlan plan;
    plan.name = QStringLiteral("质询");
    plan.hours = 0;
    plan.minutes = 3;
    plan.seconds = 30;
    plan.alarms[0] = {true, 0, 2, 0, QStringLiteral("还有一分钟")};
    plan.finalSecondsEnabled = true;
    plan.finalSeconds = 10;
    plan.overtimeNote = QStringLiteral("超时");
    SaveStagePlan(ini, 2, plan);
    EXPECT_EQ(settings.stage(2), plan);
    EXPECT_EQ(fileBytes(), gbk(QStringLiteral("[TIME]\n"
                                              "Time_H_ST2=0\nTime_H_A12=0\nTime_H_A22=0\nTime_H_A32=0\nTime_H_A42=0\n"
                                              "Time_M_ST2=3\nTime_M_A12=2\nTime_M_A22=0\nTime_M_A32=0\nTime_M_A42=0\n"
                                              "Time_M_djs2=0\n"
                                              "Time_s_ST2=30\nTime_S_A12=0\nTime_S_A22=0\nTime_S_A32=0\nTime_S_A42=0\n"
                                              "Time_S_djs2=10\n"
                                              "T12=1\nT22=0\nT32=0\nT42=0\nT62=1\n"
                                              "Note_ST2=\nNote_A12=还有一分钟\nNote_A22=\nNote_A32=\nNote_A42=\n"
                                              "Name_2=质询\nNote_D2=\nNote_O2=超时\n")));
}

TEST_F(SettingsModelTest, ProgramSettingsStoreOnlyWhatDiffersFromTheFile) {
    IniFile ini(path());
    Settings settings(ini);
    settings.saveProgram(ProgramSettings{});
    EXPECT_FALSE(fileExists()); // nothing differs: a file without the keys stays without them
    ProgramSettings changed;
    changed.restoreRun = false;
    settings.saveProgram(changed);
    EXPECT_FALSE(settings.program().restoreRun);
    EXPECT_EQ(settings.program().keepRecordDays, 365);
    EXPECT_EQ(fileBytes(), QByteArray("[SYSTEM]\r\nRestoreRun=0\r\n")) << visibleBytes(fileBytes());
}

TEST_F(SettingsModelTest, AWriteIsReadBackAndSignalledOncePerBatchNamingThePart) {
    IniFile ini(path());
    Settings settings(ini);
    QSignalSpy changes(&settings, &Settings::changed);
    {
        IniFile::Batch batch(ini);
        ini.writeString(QStringLiteral("TIME"), QStringLiteral("Name_2"), QStringLiteral("二"));
        ini.writeInteger(QStringLiteral("TIME"), QStringLiteral("Time_M_ST2"), 9);
        batch.commit();
    }
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<Settings::Parts>(), Settings::Parts(Settings::Part::Stages));
    EXPECT_EQ(settings.stage(2).name, QStringLiteral("二"));
    EXPECT_EQ(settings.stage(2).minutes, 9);

    // The same value again changes nothing, and says nothing.
    ini.writeInteger(QStringLiteral("TIME"), QStringLiteral("Time_M_ST2"), 9);
    EXPECT_EQ(changes.size(), 1);
    ini.writeBool(QStringLiteral("SYSTEM"), QStringLiteral("AutoStop"), true);
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.at(1).at(0).value<Settings::Parts>(), Settings::Parts(Settings::Part::Run));
}

TEST_F(SettingsModelTest, AChangeByAnotherProgramIsReadAndSignalledOnce) {
    putFile(gbk(QStringLiteral("[SYSTEM]\njsMode=1\n")));
    IniFile ini(path());
    Settings settings(ini);
    settings.watchFile();
    QSignalSpy changes(&settings, &Settings::changed);

    IniFile other(path()); // another program's writer: its own copy, an atomic replacement
    other.writeInteger(QStringLiteral("SYSTEM"), QStringLiteral("jsMode"), 0);
    other.writeString(QStringLiteral("Title1"), QStringLiteral("Caption"), QStringLiteral("外"));
    ASSERT_TRUE(changes.wait(5000));
    // Whatever further notices the file system sends find nothing new.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(settings.run().countMode, 0);
    EXPECT_EQ(settings.titles().first, QStringLiteral("外"));
    Settings::Parts seen;
    for (const auto& change : changes)
        seen |= change.at(0).value<Settings::Parts>();
    EXPECT_EQ(seen, Settings::Part::Run | Settings::Part::Titles);
    EXPECT_LE(changes.size(), 2); // one per write that landed, never one per notice

    // A third write after things settled: exactly one more signal.
    const qsizetype before = changes.size();
    other.writeInteger(QStringLiteral("SYSTEM"), QStringLiteral("AutoAdjust"), 1);
    ASSERT_TRUE(changes.wait(5000));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(changes.size(), before + 1);
    EXPECT_TRUE(settings.run().autoAdjust);
}

TEST_F(SettingsModelTest, AskingForValuesReadsNothingFromTheFile) {
    IniFile ini(path());
    const Settings settings(ini);
    const quint64 before = ini.lookups();
    for (int g = 0; g <= 9; ++g)
        (void)settings.stage(g).standardSeconds();
    for (int slot = -1; slot <= 8; ++slot)
        (void)settings.look(slot).sound;
    EXPECT_EQ(ini.lookups(), before);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
