#include "language.h"

#include <QList>
#include <QStringList>

namespace {

QString environmentVariable(const char* name) {
    return QString::fromLocal8Bit(qgetenv(name));
}

bool isPlainLocale(QStringView name) {
    const QStringView base = name.left(name.indexOf(u'.')); // "C.UTF-8" is still C
    return base.isEmpty() || base == u"C" || base == u"POSIX";
}

// Chinese or English for a language tag ("zh-CN", "en_GB", "zh_TW.UTF-8"), nullopt for others.
std::optional<Language> knownLanguage(QStringView tag) {
    tag = tag.trimmed();
    const qsizetype end = [&] {
        for (qsizetype i = 0; i < tag.size(); ++i)
            if (tag[i] == u'_' || tag[i] == u'-' || tag[i] == u'.' || tag[i] == u'@')
                return i;
        return tag.size();
    }();
    const QStringView code = tag.left(end);
    if (code.compare(u"zh", Qt::CaseInsensitive) == 0)
        return Language::Chinese;
    if (code.compare(u"en", Qt::CaseInsensitive) == 0)
        return Language::English;
    return std::nullopt;
}

} // namespace

LocaleEnvironment LocaleEnvironment::fromProcess() {
    return {environmentVariable("LANGUAGE"), environmentVariable("LC_ALL"), environmentVariable("LC_MESSAGES"),
            environmentVariable("LANG")};
}

Language LanguageOfLocale(QStringView localeName) {
    if (isPlainLocale(localeName))
        return Language::Chinese;
    return knownLanguage(localeName).value_or(Language::English);
}

Language SystemLanguage(const LocaleEnvironment& environment) {
    QString locale = environment.lcAll;
    if (locale.isEmpty())
        locale = environment.lcMessages;
    if (locale.isEmpty())
        locale = environment.lang;
    if (!environment.language.isEmpty() && !isPlainLocale(locale)) {
        for (const QString& entry : environment.language.split(u':', Qt::SkipEmptyParts))
            if (const std::optional<Language> known = knownLanguage(entry))
                return *known;
        return Language::English;
    }
    return LanguageOfLocale(locale);
}

std::optional<Language> LanguageFromSetting(const QString& setting) {
    if (setting == u"zh_CN")
        return Language::Chinese;
    if (setting == u"en")
        return Language::English;
    return std::nullopt;
}

std::optional<Language> LanguageFromAcceptLanguage(QByteArrayView header) {
    std::optional<Language> best;
    double bestWeight = 0;
    // At most a few dozen ranges are looked at: the header comes from the network.
    const QList<QByteArray> ranges = header.toByteArray().split(',');
    for (qsizetype i = 0; i < ranges.size() && i < 32; ++i) {
        const QList<QByteArray> parts = ranges[i].split(';');
        const QString tag = QString::fromLatin1(parts[0].trimmed());
        double weight = 1;
        for (qsizetype p = 1; p < parts.size(); ++p) {
            const QByteArray parameter = parts[p].trimmed();
            if (parameter.startsWith("q=")) {
                bool ok = false;
                weight = parameter.mid(2).toDouble(&ok);
                if (!ok || weight < 0 || weight > 1)
                    weight = 0;
            }
        }
        const std::optional<Language> known = knownLanguage(tag);
        if (known && weight > bestWeight) {
            best = known;
            bestWeight = weight;
        }
    }
    return best;
}

Language ChooseLanguage(const QString& setting, const LocaleEnvironment& environment) {
    return LanguageFromSetting(setting).value_or(SystemLanguage(environment));
}

QString LocaleNameOf(Language language) {
    return language == Language::Chinese ? QStringLiteral("zh_CN") : QStringLiteral("en");
}
