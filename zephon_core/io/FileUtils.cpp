#include "zephon_core/io/FileUtils.h"

#include "os/DebugOutput.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

#include <filesystem>
#include <iterator>
#include <system_error>

namespace FileUtils {

namespace {

// Indexed by QFileDevice::FileError.
const char *const kErrorTexts[] = {
    QT_TRANSLATE_NOOP("FileUtils", "No error occurred"),
    QT_TRANSLATE_NOOP("FileUtils", "An error occurred when reading from the file"),
    QT_TRANSLATE_NOOP("FileUtils", "An error occurred when writing to the file"),
    QT_TRANSLATE_NOOP("FileUtils", "A fatal error occurred"),
    QT_TRANSLATE_NOOP("FileUtils", "Out of resources"),
    QT_TRANSLATE_NOOP("FileUtils", "The file could not be opened"),
    QT_TRANSLATE_NOOP("FileUtils", "The operation was aborted"),
    QT_TRANSLATE_NOOP("FileUtils", "A timeout occurred"),
    QT_TRANSLATE_NOOP("FileUtils", "An unspecified error occurred"),
    QT_TRANSLATE_NOOP("FileUtils", "The file could not be removed"),
    QT_TRANSLATE_NOOP("FileUtils", "The file could not be renamed"),
    QT_TRANSLATE_NOOP("FileUtils", "The position in the file could not be changed"),
    QT_TRANSLATE_NOOP("FileUtils", "The file could not be resized"),
    QT_TRANSLATE_NOOP("FileUtils", "The file could not be accessed"),
    QT_TRANSLATE_NOOP("FileUtils", "The file could not be copied"),
};

const QRegularExpression &forbiddenCharacters()
{
    static const QRegularExpression expression(QStringLiteral("[\\\\/?|*^<>:\"]"));
    return expression;
}

const QRegularExpression &disallowedRuns()
{
    static const QRegularExpression expression(QStringLiteral("[^0-9a-zA-Z\\._-]+"));
    return expression;
}

constexpr QDir::Filters kAllEntries =
    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// An entry of that name exists, a dangling link included (QFileInfo::exists
// follows links and calls a dangling one absent).
bool isTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() || info.exists();
}

std::filesystem::path toNative(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// `path` made absolute and clean, with every link in its existing part
// resolved, so that two spellings of one place compare equal.
QString resolvedPath(const QString &path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    return QDir::cleanPath(QFileInfo(existing).canonicalFilePath() + rest);
}

bool isSameOrInside(const QString &inner, const QString &outer)
{
    return inner == outer || inner.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/'));
}

bool copyLink(const QString &source, const QString &target)
{
    std::error_code error;
    std::filesystem::copy_symlink(toNative(source), toNative(target), error);
    return !error;
}

bool copyEntry(const QString &source, const QString &target, bool stopOnFailure)
{
    const QFileInfo info(source);
    if (info.isSymLink())
        return copyLink(source, target);
    if (info.isFile())
        return QFile::copy(source, target);
    if (!info.isDir())
        return false;
    if (!QDir().mkpath(target))
        return false;

    const QStringList names = QDir(source).entryList(kAllEntries, QDir::Unsorted);
    for (const QString &name : names) {
        const QString from = source + QLatin1Char('/') + name;
        const QFileInfo entry(from);
        // FIFOs, sockets and devices: reading a FIFO would block for good.
        if (!entry.isSymLink() && !entry.isFile() && !entry.isDir())
            continue;
        if (!copyEntry(from, target + QLatin1Char('/') + name, true) && stopOnFailure)
            return false;
    }
    return true;
}

bool removeEntry(const QString &path, bool keepTopFolder)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QFile::remove(path);
    if (info.isDir()) {
        const QStringList names = QDir(path).entryList(kAllEntries, QDir::Unsorted);
        for (const QString &name : names) {
            if (!removeEntry(path + QLatin1Char('/') + name, false))
                return false;
        }
        return keepTopFolder || QDir().rmdir(path);
    }
    if (!info.exists())
        return false;
    if (info.isFile() && !info.isWritable())
        QFile::setPermissions(path, info.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    return QFile::remove(path);
}

} // namespace

QString errorText(int fileErrorCode)
{
    if (fileErrorCode >= 0 && fileErrorCode < int(std::size(kErrorTexts)))
        return QCoreApplication::translate("FileUtils", kErrorTexts[fileErrorCode]);
    return QCoreApplication::translate("FileUtils", "Unknown error");
}

QString sanitizeFileName(const QString &name, QChar replacement)
{
    QString result = name;
    result.replace(forbiddenCharacters(), QString(replacement));
    if (result.startsWith(QLatin1Char('.')))
        result.remove(0, 1);
    return result;
}

bool isValidFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(forbiddenCharacters());
}

void replaceDisallowedRuns(QString &text, const QString &replacement)
{
    text.replace(disallowedRuns(), replacement);
}

QString uniqueFileName(const QString &baseName, const QString &extension, const QString &folder)
{
    QString suffix;
    if (!extension.isEmpty())
        suffix = extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;

    QString candidate = baseName + suffix;
    const QDir dir(folder);
    if (!dir.exists())
        return candidate;

    const QString prefix = dir.absolutePath() + QLatin1Char('/');
    for (quint64 n = 1; isTaken(prefix + candidate); ++n)
        candidate = baseName + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + suffix;
    return candidate;
}

bool copyRecursively(const QString &source, const QString &target, bool stopOnFailure)
{
    const QFileInfo info(source);
    if (!info.isSymLink() && !info.exists())
        return false;
    if (info.isDir() && !info.isSymLink() && isSameOrInside(resolvedPath(target), resolvedPath(source)))
        return false;
    return copyEntry(source, target, stopOnFailure);
}

bool removeRecursively(const QString &path, bool keepTopFolder)
{
    if (QDir::isRelativePath(path)) {
        // Relative to whatever the current folder happens to be: never.
        const QByteArray message = QStringLiteral("Tried to delete non-absolute path %1").arg(path).toUtf8();
        printAssertion(message.constData(), __LINE__, QUELBY_SOURCE_PATH_);
        return false;
    }
    const QString clean = QDir::cleanPath(path);
    if (QDir(clean).isRoot()) {
        printAssertion("Tried to delete the root folder", __LINE__, QUELBY_SOURCE_PATH_);
        return false;
    }
    return removeEntry(clean, keepTopFolder);
}

void revealInExplorer(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace FileUtils
