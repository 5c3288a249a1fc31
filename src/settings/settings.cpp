#include "settings.h"

#include "ini_file.h"
#include "settings_location.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

Settings::Settings(IniFile& file, QObject* parent) : QObject(parent), m_file(file) {
    reload();
    m_file.setSaveListener([this] { reload(); });
}

Settings::~Settings() {
    m_file.setSaveListener({});
}

QString Settings::path() const {
    return m_file.path();
}

QString Settings::folder() const {
    return SettingsFolderOf(m_file.path());
}

const StagePlan& Settings::stage(int number) const {
    static const StagePlan none;
    return number >= 1 && number <= StagePlan::kCount ? m_stages[number - 1] : none;
}

const PhaseLook& Settings::look(int slot) const {
    static const PhaseLook start = DefaultPhaseLook(0);
    return slot >= 0 && slot < kPhaseSlots ? m_looks[slot] : start;
}

void Settings::reload() {
    Parts parts;
    const auto update = [&parts](auto& field, auto&& value, Part part) {
        if (!(field == value)) {
            field = std::forward<decltype(value)>(value);
            parts |= part;
        }
    };
    update(m_run, LoadRunSettings(m_file), Part::Run);
    for (int g = 1; g <= StagePlan::kCount; ++g)
        update(m_stages[g - 1], LoadStagePlan(m_file, g), Part::Stages);
    for (int slot = 0; slot < kPhaseSlots; ++slot)
        update(m_looks[slot], slot == 5 ? DefaultPhaseLook(slot) : LoadPhaseLook(m_file, slot), Part::Looks);
    update(m_hotkeys, LoadHotkeySettings(m_file), Part::Hotkeys);
    update(m_remote, LoadRemoteSettings(m_file), Part::Remote);
    update(m_titles, LoadTitleSettings(m_file), Part::Titles);
    update(m_window, LoadWindowSettings(m_file), Part::Window);
    update(m_output, LoadOutputSettings(m_file), Part::Output);
    update(m_program, LoadProgramSettings(m_file), Part::Program);
    update(m_console, LoadConsoleSettings(m_file), Part::Console);
    for (LabelId label : kAllLabels)
        update(m_labels[std::size_t(label)], LoadLabelStyle(m_file, label), Part::Labels);
    if (parts)
        emit changed(parts);
}

struct Settings::Batch::Open {
    IniFile::Batch batch;
};

Settings::Batch::Batch(Settings& settings) : m_open(new Open{IniFile::Batch(settings.m_file)}) {}

Settings::Batch::~Batch() = default;

void Settings::Batch::commit() {
    m_open->batch.commit();
}

void Settings::saveStage(int number, const StagePlan& plan) {
    SaveStagePlan(m_file, number, plan);
}

void Settings::saveRemote(const RemoteSettings& remote) {
    SaveRemoteSettings(m_file, remote);
}

void Settings::saveLabelStyle(LabelId label, const LabelStyle& style,
                              const std::function<void()>& betweenFontAndEffects) {
    SaveLabelStyle(m_file, label, style, betweenFontAndEffects);
}

void Settings::saveOutput(const OutputSettings& output) {
    SaveOutputSettings(m_file, output);
}

void Settings::saveProgram(const ProgramSettings& program) {
    SaveProgramSettings(m_file, program);
}

void Settings::saveConsole(const ConsoleSettings& console) {
    SaveConsoleSettings(m_file, console);
}

bool Settings::ensureRemoteToken() {
    try {
        LoadRemoteSettingsEnsuringToken(m_file);
        return true;
    } catch (const IniWriteError&) {
        return false;
    }
}

void Settings::watchFile() {
    if (m_watcher)
        return;
    m_watcher = std::make_unique<QFileSystemWatcher>();
    // Writes replace the file by renaming, so the folder is watched as well as the file.
    const auto onChange = [this] {
        watch();
        reload();
    };
    connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, this, onChange);
    connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, this, onChange);
    watch();
}

void Settings::watch() {
    const QFileInfo info(m_file.path());
    if (QFileInfo(info.absolutePath()).isDir() && !m_watcher->directories().contains(info.absolutePath()))
        m_watcher->addPath(info.absolutePath());
    if (info.isFile() && !m_watcher->files().contains(info.absoluteFilePath()))
        m_watcher->addPath(info.absoluteFilePath());
}
