#include "translations.h"

#include "program_settings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

struct Installed {
    Language language = Language::Chinese;
    bool followsSystem = true;
    QPointer<QTranslator> program;
    QPointer<QTranslator> qt;
};

Installed& installed() {
    static Installed state;
    return state;
}

// The compiled .ts files live in the program's resource (prefix /i18n).
QString programTranslationFile(Language language) {
    return QStringLiteral(":/i18n/horavox_") + LocaleNameOf(language) + QStringLiteral(".qm");
}

void removeTranslator(QPointer<QTranslator>& translator) {
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

// Installs the translator when its file loads; the application owns it.
QPointer<QTranslator> installTranslator(const QString& file) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace

void InstallTranslations(const ProgramSettings& settings) {
    Installed& state = installed();
    removeTranslator(state.program);
    removeTranslator(state.qt);
    state.followsSystem = !LanguageFromSetting(settings.language).has_value();
    state.language = ChooseLanguage(settings.language, LocaleEnvironment::fromProcess());
    if (state.language != Language::Chinese)
        state.program = installTranslator(programTranslationFile(state.language));
    // Qt's own texts (buttons of standard dialogs, context menus of text
    // fields) from Debian's qt6-translations-l10n; missing files leave them as Qt has them.
    state.qt = installTranslator(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") +
                                 LocaleNameOf(state.language) + QStringLiteral(".qm"));
}

Language CurrentLanguage() {
    return installed().language;
}

bool LanguageFollowsSystem() {
    return installed().followsSystem;
}

QString TranslateInto(Language language, const char* context, const char* sourceText) {
    if (language == Language::Chinese)
        return QString::fromUtf8(sourceText);
    // One translator per language, loaded on first use and kept for the program's life.
    static QTranslator english;
    static const bool loaded = english.load(programTranslationFile(Language::English));
    const QString text = loaded ? english.translate(context, sourceText) : QString();
    return text.isEmpty() ? QString::fromUtf8(sourceText) : text;
}
