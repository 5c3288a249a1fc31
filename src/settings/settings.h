#pragma once

#include "console_settings.h"
#include "general_settings.h"
#include "hotkey_settings.h"
#include "label_style.h"
#include "output_settings.h"
#include "phase_look.h"
#include "program_settings.h"
#include "remote_settings.h"
#include "run_settings.h"
#include "stage_plan.h"
#include "title_settings.h"
#include "window_settings.h"

#include <QFlags>
#include <QObject>

#include <functional>

#include <array>
#include <memory>

class IniFile;
class QFileSystemWatcher;

// The settings as typed values, read from the settings file in one pass.
// Everyone else asks this owner for a struct and never names a key or a
// default. It reads the file again after each write that reaches the disk
// and, once watching, when another program changes the file; each time it
// emits changed() once, naming the parts that differ.
class Settings : public QObject {
    Q_OBJECT
public:
    enum class Part { Run = 0x1, Stages = 0x2, Looks = 0x4, Hotkeys = 0x8, Remote = 0x10, Titles = 0x20, Window = 0x40, Output = 0x80, Labels = 0x100, Program = 0x200, Console = 0x400 };
    // Keys whose mere presence matters.
    enum class Key { TimeOnlyPlace, ReadOutFontSize };
    // The stored font sizes of the two titles, the read-out, the note and the stage name; unset: not written.
    using LabelFontSizes = std::array<std::optional<int>, 5>;
    Q_DECLARE_FLAGS(Parts, Part)

    explicit Settings(IniFile& file, QObject* parent = nullptr);
    ~Settings() override;

    // The file, for the writers that still write keys of their own.
    IniFile& file() { return m_file; }
    const IniFile& file() const { return m_file; }
    // The settings file's path.
    QString path() const;
    // The settings file's folder, with the trailing "/": pictures and bare file names live there.
    QString folder() const;

    const RunSettings& run() const { return m_run; }
    // Stage number 1..8; any other number gives the plan of a file without stage keys.
    const StagePlan& stage(int number) const;
    // Phase slot 0..7 (see kStoredPhaseSlots); any other gives the defaults of the start.
    const PhaseLook& look(int slot) const;
    const HotkeySettings& hotkeys() const { return m_hotkeys; }
    const RemoteSettings& remote() const { return m_remote; }
    const TitleSettings& titles() const { return m_titles; }
    const WindowSettings& window() const { return m_window; }
    const OutputSettings& output() const { return m_output; }
    const ProgramSettings& program() const { return m_program; }
    const ConsoleSettings& console() const { return m_console; }
    const LabelStyle& labelStyle(LabelId label) const { return m_labels[std::size_t(label)]; }
    bool holdsKey(Key which) const;
    // The read-out's font size as stored (48 when none is).
    int readOutStoredFontSize() const;

    // Writes; each throws IniWriteError when the file cannot be written.
    void saveStage(int number, const StagePlan& plan);
    void saveRemote(const RemoteSettings& remote);
    void saveOutput(const OutputSettings& output);
    void saveProgram(const ProgramSettings& program);
    void saveConsole(const ConsoleSettings& console);
    // The settings dialog's OK; saveLabelStyles writes the label styles at their place in the order.
    void saveGeneral(const GeneralSettings& general, const std::function<void()>& saveLabelStyles);
    // The stage leaves the stage menu (its name is removed; its times stay).
    void forgetStageName(int number);
    // betweenFontAndEffects writes the texture picture (see SaveLabelStyle).
    void saveLabelStyle(LabelId label, const LabelStyle& style, const std::function<void()>& betweenFontAndEffects);
    void setMuted(bool muted);
    void setButtonsShown(bool shown);
    void saveTimeOnlyPlace(QPoint place);
    // The places of the labels of window mode, the font sizes given, and the custom-size window's place.
    void saveLabelLayout(int mode, const LabelLayout& layout, const LabelFontSizes& sizes,
                         std::optional<QPoint> customPlace);
    // The screen, and the places the window keeps on it.
    void saveScreen(const QString& name, std::optional<QPoint> customPlace, std::optional<QPoint> timeOnlyPlace);

    // With remote control on and no token, generates one and stores it; false
    // when it cannot be stored (remote() then has no token).
    bool ensureRemoteToken();

    // Writes made inside a batch reach the disk together when it commits (see IniFile::Batch).
    class Batch {
    public:
        explicit Batch(Settings& settings);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void commit();

    private:
        struct Open;
        std::unique_ptr<Open> m_open;
    };

    // Reads everything again; emits changed() when something differs.
    void reload();
    // From now on, a change of the file by another program is read at once.
    void watchFile();

signals:
    void changed(Settings::Parts parts);

private:
    void watch();

    IniFile& m_file;
    RunSettings m_run;
    std::array<StagePlan, StagePlan::kCount> m_stages{};
    std::array<PhaseLook, kPhaseSlots> m_looks{};
    HotkeySettings m_hotkeys;
    RemoteSettings m_remote;
    TitleSettings m_titles;
    WindowSettings m_window;
    OutputSettings m_output;
    ProgramSettings m_program;
    ConsoleSettings m_console;
    std::array<LabelStyle, kAllLabels.size()> m_labels{};
    std::unique_ptr<QFileSystemWatcher> m_watcher;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Settings::Parts)
