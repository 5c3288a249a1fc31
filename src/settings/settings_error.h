#pragma once

#include <QString>

#include <stdexcept>

// Raised when the file system refuses a write of the settings file. The text
// is "无法写入设置文件：" followed by the file's path.
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const QString& path);
    QString path() const { return m_path; }

private:
    QString m_path;
};
