// Real grabs on an X server of its own: presses sent with xdotool while
// another client's window has the focus must reach the grabber.
#include "hotkey_grabber_factory.h"
#include "hotkey_x11_grabber.h"
#include "shortcut_text.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kTimeoutMs = 5000;

Shortcut shortcutOf(const char* text) {
    return ShortcutFromText(QString::fromLatin1(text));
}

// Runs a tool to its end; its standard output, trimmed.
QString run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " " << args.join(' ').toStdString() << " did not finish";
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

void xdotool(const QStringList& args) {
    run(QStringLiteral("xdotool"), args);
}

xcb_connection_t* connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Waits until the server has handled everything this client sent.
void sync() {
    free(xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr));
}

std::uint16_t keyboardState() {
    xcb_connection_t* c = connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&free)> reply(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr), &free);
    return reply ? reply->mask : 0;
}

class X11Hotkeys : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A window of another client takes the keyboard focus.
        s_focus = new QProcess;
        s_focus->start(QStringLiteral("xmessage"), {"-name", "hvfocus", "focus"});
        ASSERT_TRUE(s_focus->waitForStarted(kTimeoutMs));
        s_focusWindow = run("xdotool", {"search", "--sync", "--onlyvisible", "--classname", "hvfocus"}).split('\n')[0];
        ASSERT_FALSE(s_focusWindow.isEmpty());
    }
    static void TearDownTestSuite() {
        s_focus->kill();
        s_focus->waitForFinished();
        delete s_focus;
    }

    void SetUp() override {
        xdotool({"windowfocus", "--sync", s_focusWindow});
        QObject::connect(&grabber, &HotkeyGrabber::activated, [this](int id) { activations.push_back(id); });
    }
    void TearDown() override {
        // Lock keys back off for the next test.
        const std::uint16_t state = keyboardState();
        if (state & XCB_MOD_MASK_2)
            xdotool({"key", "Num_Lock"});
        if (state & XCB_MOD_MASK_LOCK)
            xdotool({"key", "Caps_Lock"});
    }

    // Polls until count activations have arrived or the time is up.
    bool waitForActivations(std::size_t count) {
        QElapsedTimer timer;
        timer.start();
        while (activations.size() < count && timer.elapsed() < kTimeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return activations.size() >= count;
    }

    X11HotkeyGrabber grabber{connection()};
    std::vector<int> activations;

    static inline QProcess* s_focus = nullptr;
    static inline QString s_focusWindow;
};

TEST_F(X11Hotkeys, FactoryChoosesX11) {
    EXPECT_NE(dynamic_cast<X11HotkeyGrabber*>(CreateHotkeyGrabber().get()), nullptr);
}

TEST_F(X11Hotkeys, PressReachesGrabberWhileAnotherWindowHasFocus) {
    ASSERT_TRUE(grabber.grab(shortcutOf("F5"), 1));
    ASSERT_EQ(run("xdotool", {"getwindowfocus"}), s_focusWindow);
    xdotool({"key", "F5"});
    ASSERT_TRUE(waitForActivations(1));
    EXPECT_EQ(activations, std::vector<int>{1});
}

TEST_F(X11Hotkeys, WorksWithNumLockAndCapsLockOn) {
    ASSERT_TRUE(grabber.grab(shortcutOf("F5"), 1));
    xdotool({"key", "Num_Lock"});
    ASSERT_TRUE(keyboardState() & XCB_MOD_MASK_2) << "NumLock did not lock";
    xdotool({"key", "F5"});
    ASSERT_TRUE(waitForActivations(1));
    xdotool({"key", "Caps_Lock"});
    ASSERT_TRUE(keyboardState() & XCB_MOD_MASK_LOCK) << "CapsLock did not lock";
    xdotool({"key", "F5"});
    ASSERT_TRUE(waitForActivations(2));
    EXPECT_EQ(activations, (std::vector<int>{1, 1}));
}

// Events arrive in order, so a later grabbed key shows that an earlier
// press was not taken.
TEST_F(X11Hotkeys, ModifiersMustMatch) {
    ASSERT_TRUE(grabber.grab(shortcutOf("Ctrl+Alt+A"), 1));
    ASSERT_TRUE(grabber.grab(shortcutOf("F8"), 2));
    xdotool({"key", "a", "shift+ctrl+alt+a", "ctrl+alt+a", "F8"});
    ASSERT_TRUE(waitForActivations(2));
    EXPECT_EQ(activations, (std::vector<int>{1, 2}));
}

TEST_F(X11Hotkeys, UngrabbedKeyIsNoLongerTaken) {
    ASSERT_TRUE(grabber.grab(shortcutOf("F5"), 1));
    ASSERT_TRUE(grabber.grab(shortcutOf("F8"), 2));
    grabber.ungrab(1);
    grabber.ungrab(7); // never grabbed
    sync();
    xdotool({"key", "F5", "F8"});
    ASSERT_TRUE(waitForActivations(1));
    EXPECT_EQ(activations, std::vector<int>{2});
}

TEST_F(X11Hotkeys, RegrabbingAnIdReplacesItsKey) {
    ASSERT_TRUE(grabber.grab(shortcutOf("F5"), 1));
    ASSERT_TRUE(grabber.grab(shortcutOf("Num 5"), 1));
    ASSERT_TRUE(grabber.grab(shortcutOf("F8"), 2));
    sync();
    xdotool({"key", "F5", "KP_5", "F8"});
    ASSERT_TRUE(waitForActivations(2));
    EXPECT_EQ(activations, (std::vector<int>{1, 2}));
}

TEST_F(X11Hotkeys, OneKeyServesOneCommand) {
    ASSERT_TRUE(grabber.grab(shortcutOf("F5"), 1));
    EXPECT_FALSE(grabber.grab(shortcutOf("F5"), 2));
}

// A second copy of the program holds F8: our grab is refused, others still work,
// and once the other copy is gone F8 can be grabbed.
TEST_F(X11Hotkeys, KeyHeldByAnotherClientIsRefused) {
    QProcess other;
    other.start(QCoreApplication::applicationFilePath(), {"--hold", "F8"});
    ASSERT_TRUE(other.waitForReadyRead(kTimeoutMs));
    ASSERT_EQ(other.readLine().trimmed(), "grabbed");

    EXPECT_FALSE(grabber.grab(shortcutOf("F8"), 2));
    EXPECT_TRUE(grabber.grab(shortcutOf("F9"), 3));
    // The refused grab left nothing half-grabbed behind: F8 still reaches the other copy.
    xdotool({"key", "F8", "F9"});
    ASSERT_TRUE(waitForActivations(1));
    EXPECT_EQ(activations, std::vector<int>{3});

    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(kTimeoutMs));
    QElapsedTimer timer;
    timer.start();
    bool grabbed = false;
    while (!grabbed && timer.elapsed() < kTimeoutMs)
        grabbed = grabber.grab(shortcutOf("F8"), 2);
    EXPECT_TRUE(grabbed);
}

// The other copy: grabs a key, says so, holds it until its input closes.
int holdKey(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const std::unique_ptr<HotkeyGrabber> grabber = CreateHotkeyGrabber();
    const bool ok = grabber->grab(ShortcutFromText(QString::fromLocal8Bit(argv[2])), 1);
    std::printf(ok ? "grabbed\n" : "refused\n");
    std::fflush(stdout);
    char c;
    while (read(STDIN_FILENO, &c, 1) > 0) {
    }
    return 0;
}

// Xvfb on a display number it picks itself; ready once it has written the number.
class Xvfb {
public:
    bool start() {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const std::string fd = std::to_string(fds[1]);
            std::freopen("/dev/null", "w", stderr);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset", "-screen", "0",
                   "640x480x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return false;
        m_display = ":" + number;
        return true;
    }
    ~Xvfb() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--hold")
        return holdKey(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    Xvfb xvfb;
    if (!xvfb.start()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = 0;
    {
        QGuiApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
