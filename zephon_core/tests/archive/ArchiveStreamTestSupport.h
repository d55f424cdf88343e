#pragma once

// Helpers shared by the archive stream tests: files in a private temporary
// folder and the text of an expected exception.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <exception>
#include <string>

namespace StreamTest {

// The what() of the exception `call` throws, "no exception" when it returns.
template <class Exception = std::exception, class Call>
std::string messageOf(Call call)
{
    try {
        call();
    } catch (const Exception &error) {
        return error.what();
    }
    return "no exception";
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

} // namespace StreamTest
