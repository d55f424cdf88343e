#pragma once

// Small helpers of the io tests: files on disk, outside programs, and a file
// this process cannot read even when it runs as root.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <unistd.h>

namespace IoTest {

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Relative paths of everything below `root` (folders end in "/"), sorted.
inline QStringList treeOf(const QString &root)
{
    QStringList paths;
    const QDir base(root);
    const QStringList names = base.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                             | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QFileInfo info(base.filePath(name));
        if (info.isDir() && !info.isSymLink()) {
            paths << name + QLatin1Char('/');
            for (const QString &inner : treeOf(info.filePath()))
                paths << name + QLatin1Char('/') + inner;
        } else {
            paths << name;
        }
    }
    paths.sort();
    return paths;
}

struct ToolResult
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs an outside program to its end (no time limit beyond a generous one for
// a hung tool) and returns its exit code and output.
inline ToolResult runTool(const QString &program, const QStringList &arguments,
                          const QString &workingFolder = QString())
{
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    ToolResult result;
    if (!process.waitForStarted() || !process.waitForFinished(120000)) {
        result.err = "tool did not run: " + process.errorString().toUtf8();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

inline bool hasTool(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// Runs a python3 script (`script` is its source; `arguments` its sys.argv[1:]).
inline ToolResult runPython(const QString &script, const QStringList &arguments)
{
    return runTool(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + arguments);
}

// Makes `path` unreadable for this process while the object lives: mode 000,
// and for root, which reads any file whatever its mode, the effective user
// switched to nobody (the real user stays root, so it can switch back). The
// folders above the file must be searchable by others for the file to be
// found at all. isActive() is false when this could not be arranged.
class UnreadableFile
{
public:
    explicit UnreadableFile(const QString &path)
        : m_path(path)
    {
        m_active = QFile::setPermissions(path, QFileDevice::Permissions());
        if (m_active && geteuid() == 0)
            m_droppedRoot = m_active = seteuid(kNobody) == 0;
    }
    ~UnreadableFile()
    {
        if (m_droppedRoot && seteuid(0) != 0)
            ADD_FAILURE() << "could not return to the root user";
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    UnreadableFile(const UnreadableFile &) = delete;
    UnreadableFile &operator=(const UnreadableFile &) = delete;

    bool isActive() const { return m_active; }

private:
    static constexpr uid_t kNobody = 65534;
    QString m_path;
    bool m_active = false;
    bool m_droppedRoot = false;
};

} // namespace IoTest
