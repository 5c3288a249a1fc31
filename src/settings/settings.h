#pragma once

#include "hotkey_settings.h"
#include "phase_look.h"
#include "remote_settings.h"
#include "run_settings.h"
#include "stage_plan.h"
#include "title_settings.h"

#include <QFlags>
#include <QObject>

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
    enum class Part { Run = 0x1, Stages = 0x2, Looks = 0x4, Hotkeys = 0x8, Remote = 0x10, Titles = 0x20 };
    Q_DECLARE_FLAGS(Parts, Part)

    explicit Settings(IniFile& file, QObject* parent = nullptr);
    ~Settings() override;

    // The file, for the writers that still write keys of their own.
    IniFile& file() { return m_file; }
    const IniFile& file() const { return m_file; }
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

    // Writes; each throws IniWriteError when the file cannot be written.
    void saveStage(int number, const StagePlan& plan);
    void saveRemote(const RemoteSettings& remote);

    // With remote control on and no token, generates one and stores it; false
    // when it cannot be stored (remote() then has no token).
    bool ensureRemoteToken();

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
    std::unique_ptr<QFileSystemWatcher> m_watcher;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Settings::Parts)
