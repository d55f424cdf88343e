#include "applications/lanterix/project/OutsideResourcesPrompt.h"

#include "components/lx_engine/programming/TanselProjectResourceManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QStringList>

OutsideResourcesPrompt::~OutsideResourcesPrompt() = default;

QString OutsideResourcesPrompt::listing(const std::vector<File> &files, int limit)
{
    QStringList lines;
    for (const File &file : files) {
        if (lines.size() == limit) {
            lines.append(QCoreApplication::translate("OutsideResourcesPrompt", "... and %n more", nullptr,
                                                     int(files.size()) - limit));
            break;
        }
        QStringList kinds;
        for (quint32 bit = 1; bit != 0 && bit <= file.kinds; bit <<= 1) {
            if (file.kinds & bit) {
                const QString text = TanselProjectResourceManager::kindText(quint16(bit));
                if (!text.isEmpty())
                    kinds.append(text);
            }
        }
        QString line = QDir::toNativeSeparators(file.path);
        if (!kinds.isEmpty())
            line += QStringLiteral(" (") + kinds.join(QStringLiteral(", ")) + QLatin1Char(')');
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}
