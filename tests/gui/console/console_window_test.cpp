// The console on two offscreen screens (LEFT primary, RIGHT), built on the real
// timer window, engine and rundown runner: its buttons follow the window's
// actions, the paused state shows, the typed amount and the message reach the
// engine, and with the stage on the other screen everything the operator
// opens comes up on the console's screen.
#include "aa_label.h"
#include "balloon_hint.h"
#include "console_opener.h"
#include "console_window.h"
#include "flat_button.h"
#include "message_blink.h"
#include "rundown.h"
#include "rundown_runner.h"
#include "stage_output.h"
#include "stage_preview.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

namespace {

class ConsoleTest : public WindowTest {
protected:
    void TearDown() override {
        opener.reset();
        console.reset();
        runner.reset();
        WindowTest::TearDown();
    }

    Console& openConsole(const QString& ini = {}) {
        if (!ini.isEmpty())
            writeIni(ini);
        TimerWindow& w = open();
        w.show();
        runner = std::make_unique<RundownRunner>(rundown, *engine, clock);
        console = std::make_unique<Console>(ConsoleParts{w, *engine, rundown, *runner, clock});
        opener = std::make_unique<ConsoleOpener>(*console, w, *settings);
        return *console;
    }

    QPushButton* button(const char* name) const { return console->findChild<QPushButton*>(name); }
    QString text(const char* name) const { return console->findChild<QLabel*>(name)->text(); }

    Rundown rundown;
    std::unique_ptr<RundownRunner> runner;
    std::unique_ptr<Console> console;
    std::unique_ptr<ConsoleOpener> opener;
};

enum class Step { Start, Pause, Stop };

struct StateCase {
    const char* name;
    std::vector<Step> steps;
    const char* start;
    const char* pause;
    const char* banner;
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

class ConsoleStateTest : public ConsoleTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ConsoleStateTest, TransportButtonsFollowTheEnginesTable) {
    Console& c = openConsole();
    for (Step step : GetParam().steps) {
        const bool done = step == Step::Start ? engine->start()
                          : step == Step::Pause ? engine->pauseOrResume()
                                                : engine->stop();
        ASSERT_TRUE(done);
    }
    EXPECT_EQ(button("ConsoleStart")->isEnabled(), engine->canStart());
    EXPECT_EQ(button("ConsolePause")->isEnabled(), engine->canPause());
    EXPECT_EQ(button("ConsoleStop")->isEnabled(), engine->canStop());
    EXPECT_EQ(button("ConsoleAddMinute")->isEnabled(), engine->canAdjust());
    EXPECT_EQ(button("ConsoleSubtractMinute")->isEnabled(), engine->canAdjust());
    EXPECT_EQ(button("ConsoleStart")->text(), GetParam().start);
    EXPECT_EQ(button("ConsolePause")->text(), GetParam().pause);
    EXPECT_EQ(text("StateBanner"), GetParam().banner);
    // The paused state is a colour as well as a word: every panel of the console is framed.
    const bool paused = engine->runState() == RunState::Paused;
    for (QFrame* panel : c.findChildren<QFrame*>("Panel", Qt::FindDirectChildrenOnly))
        EXPECT_EQ(panel->property("paused").toBool(), paused);
}

INSTANTIATE_TEST_SUITE_P(
    States, ConsoleStateTest,
    ::testing::Values(StateCase{"ready", {}, "开始", "暂停", "就绪"},
                      StateCase{"running", {Step::Start}, "开始", "暂停", "计时中"},
                      StateCase{"paused", {Step::Start, Step::Pause}, "开始", "继续", "已暂停"},
                      StateCase{"resumed", {Step::Start, Step::Pause, Step::Pause}, "开始", "暂停", "计时中"},
                      StateCase{"stopped", {Step::Start, Step::Stop}, "清零", "暂停", "已停止"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleTest, ButtonsTriggerTheWindowsActions) {
    openConsole();
    QSignalSpy started(engine.get(), &TimerEngine::startingRun);
    button("ConsoleStart")->click();
    EXPECT_EQ(started.count(), 1);
    button("ConsolePause")->click();
    EXPECT_EQ(engine->runState(), RunState::Paused);
    QSignalSpy adjusted(engine.get(), &TimerEngine::adjusted);
    button("ConsoleAddMinute")->click();
    ASSERT_EQ(adjusted.count(), 1);
    EXPECT_EQ(adjusted.at(0).at(0).toInt(), 60);
    button("ConsoleStop")->click();
    EXPECT_EQ(engine->runState(), RunState::Stopped);
}

TEST_F(ConsoleTest, TypedAmountAdjustsOnlyWhenItIsOneAndTheRunAllowsIt) {
    Console& c = openConsole();
    auto* amount = c.findChild<QLineEdit*>("AdjustAmount");
    QSignalSpy adjusted(engine.get(), &TimerEngine::adjusted);
    amount->setText("-1:30");
    EXPECT_FALSE(button("ApplyAmount")->isEnabled()); // nothing runs yet
    EXPECT_FALSE(c.applyTypedAdjustment());
    ASSERT_TRUE(engine->start());
    EXPECT_TRUE(button("ApplyAmount")->isEnabled());
    button("ApplyAmount")->click();
    ASSERT_EQ(adjusted.count(), 1);
    EXPECT_EQ(adjusted.at(0).at(0).toInt(), -90);
    EXPECT_TRUE(amount->text().isEmpty()); // applied once, not again by a second press
    amount->setText("1:75");
    EXPECT_FALSE(button("ApplyAmount")->isEnabled());
    EXPECT_FALSE(c.applyTypedAdjustment());
    EXPECT_EQ(adjusted.count(), 1);
}

TEST_F(ConsoleTest, MessageIsSentClearedAndBlinksOnlyOnTheStage) {
    Console& c = openConsole();
    AALabel& note = window->label(LabelId::Note);
    ASSERT_FALSE(note.isHidden());
    c.findChild<QLineEdit*>("MessageText")->setText("  还剩五分钟 ");
    button("SendMessage")->click();
    EXPECT_EQ(engine->snapshot().message, "还剩五分钟");
    EXPECT_TRUE(button("ClearMessage")->isEnabled());

    QSignalSpy told(&c, &Console::messageBlinkChanged); // the remote pages blink with the stage
    c.findChild<QCheckBox*>("BlinkMessage")->setChecked(true);
    ASSERT_EQ(told.count(), 1);
    EXPECT_TRUE(told.at(0).at(0).toBool());
    auto* blink = c.findChild<MessageBlink*>();
    ASSERT_NE(blink, nullptr);
    blink->toggle();
    EXPECT_TRUE(note.isHidden());
    blink->toggle();
    EXPECT_FALSE(note.isHidden());
    blink->toggle();
    button("ClearMessage")->click(); // no message: the line comes back and stays
    EXPECT_TRUE(engine->snapshot().message.isEmpty());
    EXPECT_FALSE(note.isHidden());
    EXPECT_FALSE(button("ClearMessage")->isEnabled());
}

TEST_F(ConsoleTest, PreviewDrawsTheStageOnlyWhileShown) {
    Console& c = openConsole();
    StagePreview& preview = c.preview();
    preview.refresh();
    EXPECT_EQ(preview.refreshCount(), 0); // the console is hidden: no work
    c.show();
    preview.refresh();
    ASSERT_EQ(preview.refreshCount(), 1);
    const QImage picture = preview.picture().toImage();
    // The stage's own drawing: its background shows at the same place of the picture.
    const QImage stage = window->grab().toImage();
    const QColor expected = stage.pixelColor(stage.width() / 50, stage.height() / 2);
    const QColor seen = picture.pixelColor(picture.width() / 50, picture.height() / 2);
    EXPECT_NEAR(seen.red(), expected.red(), 12);
    EXPECT_NEAR(seen.green(), expected.green(), 12);
    EXPECT_NEAR(seen.blue(), expected.blue(), 12);
    c.hide();
    preview.stageChanged();
    preview.refresh();
    EXPECT_EQ(preview.refreshCount(), 1);
}

TEST_F(ConsoleTest, RundownShowsCurrentAndNextAndTheEditorTakesItsPlace) {
    RundownItem a;
    a.title = "开场";
    RundownItem b;
    b.title = "主题演讲";
    ASSERT_TRUE(rundown.replaceAll({a, b}));
    Console& c = openConsole();
    EXPECT_FALSE(button("PreviousItem")->isEnabled());
    button("NextItemButton")->click(); // loads the first item
    EXPECT_EQ(rundown.current(), 0);
    EXPECT_EQ(text("CurrentItem"), "1. 开场");
    EXPECT_EQ(text("NextItem"), "2. 主题演讲");
    auto* list = c.findChild<QListWidget*>("RundownList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(1)->text().contains("下一项"));
    ASSERT_TRUE(engine->start());
    EXPECT_FALSE(button("NextItemButton")->isEnabled()); // a counting run keeps its item

    auto* editor = new QWidget;
    c.setRundownEditor(editor);
    EXPECT_EQ(editor->parentWidget(), &c);
    EXPECT_EQ(c.findChild<QListWidget*>("RundownList"), nullptr);
}

TEST_F(ConsoleTest, ConsoleCommandIsInTheMenuAndOpensTheConsoleBesideTheWindow) {
    openConsole();
    QAction* command = window->commands().console();
    EXPECT_EQ(command->text(), "控制台");
    EXPECT_EQ(command->shortcut(), QKeySequence("Ctrl+K"));
    EXPECT_TRUE(elementsOf(*window).menu->actions().contains(command));
    EXPECT_FALSE(opener->openAtStart()); // one screen for the stage and the operator: the classic window alone
    EXPECT_FALSE(console->isVisible());
    command->trigger();
    EXPECT_TRUE(console->isVisible());
    EXPECT_EQ(console->screen(), window->screen());
    // Beside the stage on the same screen, nothing moves to the console.
    EXPECT_FALSE(window->commands().audienceOnly());
    EXPECT_EQ(&window->commands().dialogParent(), window.get());
    EXPECT_TRUE(elementsOf(*window).startButton->isVisible());
}

TEST_F(ConsoleTest, StageOnAnotherScreenLeavesTheOperatorsThingsOnTheConsole) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    openConsole("[SYSTEM]\nScreen=RIGHT\n");
    QScreen* left = QGuiApplication::screens().at(0);
    ASSERT_EQ(window->screen()->name(), "RIGHT");
    ASSERT_TRUE(opener->openAtStart());
    ASSERT_TRUE(console->isVisible());
    EXPECT_EQ(console->screen(), left);
    EXPECT_TRUE(left->geometry().contains(console->geometry()));

    WindowCommands& commands = window->commands();
    EXPECT_TRUE(commands.audienceOnly());
    EXPECT_EQ(&commands.dialogParent(), console.get());
    EXPECT_FALSE(elementsOf(*window).startButton->isVisible()); // only what the audience should see
    EXPECT_EQ(window->readOutBottomLimit(), window->height());
    EXPECT_EQ(read("CONSOLE", "Screen"), "<missing>"); // the primary is the default: nothing to write

    window->showHint("测试", 5000);
    BalloonHint* balloon = elementsOf(*window).balloon;
    ASSERT_TRUE(balloon->isVisible());
    EXPECT_TRUE(left->geometry().contains(balloon->geometry().center()));

    QMenu* menu = elementsOf(*window).menu;
    window->popupMenu(window->geometry().center()); // a right-click on the stage
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(left->geometry().contains(menu->geometry().topLeft()));
    menu->hide();

    // The console closed: the stage window is the classic one again.
    console->hide();
    EXPECT_FALSE(commands.audienceOnly());
    EXPECT_TRUE(elementsOf(*window).startButton->isVisible());
}

TEST_F(ConsoleTest, TheConsolesScreenIsRememberedAndUsedAtTheNextStart) {
    openConsole("[SYSTEM]\nScreen=LEFT\n[CONSOLE]\nScreen=RIGHT\n");
    ASSERT_TRUE(opener->openAtStart());
    EXPECT_EQ(console->screen()->name(), "RIGHT");
    EXPECT_TRUE(window->commands().audienceOnly());
    // Moved to the stage's screen by the operator: the choice is stored, the stage gets its buttons back.
    console->move(QGuiApplication::screens().at(0)->geometry().topLeft() + QPoint(50, 50));
    EXPECT_EQ(console->screen()->name(), "LEFT");
    EXPECT_FALSE(window->commands().audienceOnly());
    EXPECT_EQ(read("CONSOLE", "Screen"), "");
}

} // namespace

// Two offscreen screens side by side: LEFT (primary) and RIGHT.
int main(int argc, char** argv) {
    QJsonArray screens;
    int x = 0;
    for (auto [name, width, height] : {std::tuple{"LEFT", 1280, 800}, std::tuple{"RIGHT", 1024, 768}}) {
        screens.append(QJsonObject{{"name", name},
                                   {"x", x},
                                   {"y", 0},
                                   {"width", width},
                                   {"height", height},
                                   {"logicalDpi", 96},
                                   {"logicalBaseDpi", 96},
                                   {"dpr", 1}});
        x += width;
    }
    const QJsonObject config{{"synchronousWindowSystemEvents", true}, {"windowFrameMargins", false}, {"screens", screens}};
    QTemporaryDir dir;
    const QString path = dir.filePath("screens.json");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(config).toJson());
    file.close();
    if (qgetenv("QT_QPA_PLATFORM").isEmpty() || qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
