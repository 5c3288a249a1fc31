#include "command_line.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Action = CommandLine::Action;

struct ArgsCase {
    const char* name;
    QStringList args;
    Action action;
    const char* configFile;
};

void PrintTo(const ArgsCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineCases : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(CommandLineCases, Parses) {
    const ArgsCase& c = GetParam();
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << line.error.toStdString();
    EXPECT_EQ(line.configFile, QString::fromUtf8(c.configFile));
    EXPECT_EQ(line.error.isEmpty(), c.action != Action::Error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineCases,
    ::testing::Values(ArgsCase{"Nothing", {}, Action::Run, ""}, ArgsCase{"Help", {"--help"}, Action::Help, ""},
                      ArgsCase{"ShortHelp", {"-h"}, Action::Help, ""},
                      ArgsCase{"Version", {"--version"}, Action::Version, ""},
                      ArgsCase{"HelpAfterConfig", {"--config", "a.ini", "--help"}, Action::Help, "a.ini"},
                      ArgsCase{"Config", {"--config", "room 1.ini"}, Action::Run, "room 1.ini"},
                      ArgsCase{"ConfigWithEquals", {"--config=/x/y.ini"}, Action::Run, "/x/y.ini"},
                      ArgsCase{"ConfigWithoutFile", {"--config"}, Action::Error, ""},
                      ArgsCase{"ConfigEmpty", {"--config="}, Action::Error, ""},
                      ArgsCase{"UnknownOption", {"--fullscreen"}, Action::Error, ""},
                      ArgsCase{"UnknownShortOption", {"-x"}, Action::Error, ""},
                      ArgsCase{"StrayArgument", {"js.ini"}, Action::Error, ""},
                      ArgsCase{"QtPlatform", {"-platform", "xcb", "--config", "b.ini"}, Action::Run, "b.ini"},
                      ArgsCase{"QtStyleWithEquals", {"--style=fusion"}, Action::Run, ""},
                      ArgsCase{"QtFlag", {"-reverse"}, Action::Run, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, UsageNamesEveryOption) {
    const QString usage = UsageText();
    for (const char* option : {"--config", "--help", "--version", "HORAVOX_CONFIG"})
        EXPECT_TRUE(usage.contains(QLatin1String(option))) << option;
}

} // namespace
