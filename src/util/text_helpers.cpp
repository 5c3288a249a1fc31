#include "text_helpers.h"

#include <QCoreApplication>
#include <QDir>

#include <unistd.h>

#include <array>

namespace {

// Blanks are the space and the control characters, as the settings file has always trimmed them.
QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

struct StyleName {
    FontStyleFlag flag;
    const char* name;
};

constexpr std::array<StyleName, 4> kStyleNames{{
    {fsBold, "fsBold"},
    {fsItalic, "fsItalic"},
    {fsUnderline, "fsUnderline"},
    {fsStrikeOut, "fsStrikeOut"},
}};

QString dirOf(const QString& file) {
    const qsizetype slash = file.lastIndexOf(u'/');
    return slash < 0 ? QString() : file.left(slash + 1);
}

} // namespace

QString GetAppDir() {
    if (QCoreApplication::instance()) {
        QString dir = QCoreApplication::applicationDirPath();
        return dir.endsWith(u'/') ? dir : dir + u'/';
    }
    std::array<char, 4096> buffer{};
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length > 0) {
        QString dir = dirOf(QString::fromLocal8Bit(buffer.data(), length));
        if (!dir.isEmpty())
            return dir;
    }
    // Without /proc the working directory is the best remaining guess.
    return QDir::currentPath() + u'/';
}

QString ResolvePath(const QString& name, const QString& dir) {
    if (name.contains(u'/'))
        return name;
    if (RightStr(dir, 1) != QLatin1String("/"))
        return dir + u'/' + name;
    return dir + name;
}

QString RightStr(const QString& text, int n) {
    if (n <= 0)
        return {};
    return text.right(n);
}

QString PadText(const QString& text, const QString& fill, int n, bool right) {
    QString trimmed = trimBlanks(text);
    if (n == 0 || trimmed.size() >= n)
        return trimmed;
    const QString padding = fill.repeated(n - trimmed.size());
    return right ? trimmed + padding : padding + trimmed;
}

QString FontStyleToText(int style) {
    QString text = QStringLiteral("[");
    for (const StyleName& entry : kStyleNames) {
        if (!(style & entry.flag))
            continue;
        if (text != QLatin1String("["))
            text += u',';
        text += QLatin1String(entry.name);
    }
    return text + u']';
}

int TextToFontStyle(const QString& text) {
    int style = 0;
    for (const StyleName& entry : kStyleNames) {
        if (text.contains(QLatin1String(entry.name), Qt::CaseSensitive))
            style |= entry.flag;
    }
    return style;
}
