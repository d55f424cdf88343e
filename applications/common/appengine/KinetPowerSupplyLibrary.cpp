#include "applications/common/appengine/KinetPowerSupplyLibrary.h"

#include "components/lx_engine/output/KinetPowerSupply.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/ArrayIterator.h"

#include <boost/tokenizer.hpp>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>

#include <string>

namespace {

constexpr int kMinimumFields = 4;

// Splits `line` by commas; double quotes protect commas, a backslash escapes
// a backslash, a quote or "n". Throws boost::escaped_list_error for any other
// escape and for a trailing backslash.
QStringList splitFields(const QString &line)
{
    using Separator = boost::escaped_list_separator<char>;
    const std::string text = line.toStdString();
    const boost::tokenizer<Separator> tokens(text, Separator('\\', ',', '"'));
    QStringList fields;
    for (const std::string &token : tokens)
        fields.append(QString::fromStdString(token).trimmed());
    return fields;
}

} // namespace

KinetPowerSupplyLibrary::KinetPowerSupplyLibrary(const QString &path, QObject *parent)
    : QAbstractListModel(parent)
{
    load(path);
}

QString KinetPowerSupplyLibrary::normalisedName(const QString &name)
{
    QString result;
    result.reserve(name.size());
    for (const QChar c : name.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            result.append(c);
    }
    return result;
}

void KinetPowerSupplyLibrary::load(const QString &path)
{
    beginResetModel();
    m_rows.clear();
    m_rowByProductId.clear();
    m_rowByName.clear();
    m_builtInCount = 0;

    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        QString line;
        while (in.readLineInto(&line)) {
            if (line.isEmpty() || line.startsWith(QLatin1String("//")))
                continue;
            addLine(line.trimmed());
        }
    }
    m_builtInCount = int(m_rows.size());
    endResetModel();
}

bool KinetPowerSupplyLibrary::addLine(const QString &line)
{
    QStringList fields;
    try {
        fields = splitFields(line);
    } catch (const boost::escaped_list_error &error) {
        // A broken line must not stop the catalogue: it is left out.
        debugPrintf("KiNET power-supply list: line skipped (%s): %s\n", error.what(), qPrintable(line));
        return false;
    }
    if (fields.size() < kMinimumFields)
        return false;

    KinetPowerSupplyType type;
    type.name = fields.at(0);
    type.portCount = fields.at(1).toUInt();
    type.protocolVersion = quint8(fields.at(2).toUInt());
    type.chromasic = fields.at(3).toInt() != 0;
    const QString key = normalisedName(type.name);
    if (m_rowByName.count(key) != 0)
        return false;

    static const QRegularExpression idPattern(QStringLiteral("0x([0-9a-fA-F]{4,4})(?:-0x([0-9a-fA-F]{4,4}))?"));
    std::vector<quint16> productIds;
    for (qsizetype i = kMinimumFields; i < fields.size(); ++i) {
        const QRegularExpressionMatch match = idPattern.match(fields.at(i));
        if (!match.hasMatch())
            continue;
        const uint first = match.captured(1).toUInt(nullptr, 16);
        const uint last = match.hasCaptured(2) ? match.captured(2).toUInt(nullptr, 16) : first;
        for (uint id = first; id <= last; ++id)
            productIds.push_back(quint16(id));
    }

    const int row = int(m_rows.size());
    m_rows.push_back(type);
    for (const quint16 id : productIds)
        m_rowByProductId[id] = row;
    m_rowByName[key] = row;
    return true;
}

int KinetPowerSupplyLibrary::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant KinetPowerSupplyLibrary::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 0 || index.row() < 0 || index.row() >= int(m_rows.size()))
        return QVariant();
    const KinetPowerSupplyType &row = m_rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return row.name;
    case PortCountRole:
        return uint(row.portCount);
    case ProtocolVersionRole:
        return int(row.protocolVersion);
    case ChromasicRole:
        return row.chromasic;
    default:
        return QVariant();
    }
}

QModelIndex KinetPowerSupplyLibrary::indexForName(const QString &name) const
{
    const auto it = m_rowByName.find(normalisedName(name));
    return it == m_rowByName.end() ? QModelIndex() : index(it->second, 0);
}

QModelIndex KinetPowerSupplyLibrary::indexForProductId(uint productId) const
{
    const auto it = m_rowByProductId.find(quint16(productId));
    return it == m_rowByProductId.end() ? QModelIndex() : index(it->second, 0);
}

void KinetPowerSupplyLibrary::addType(const KinetPowerSupplyType &type)
{
    const QString key = normalisedName(type.name);
    if (m_rowByName.count(key) != 0)
        return;
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.push_back(type);
    m_rowByName[key] = row;
    endInsertRows();
}

void KinetPowerSupplyLibrary::addProjectTypes(Archive::DatabaseId databaseId)
{
    Archive::ArrayIterator<KinetPowerSupply> supplies = Archive::arrayIterator(KinetPowerSupply::kArrayId, databaseId);
    while (supplies.next())
        addType({supplies->type(), supplies->portCount(), supplies->kinetVersion(), supplies->chromasic()});
}

void KinetPowerSupplyLibrary::removeProjectTypes()
{
    const int count = int(m_rows.size());
    if (count <= m_builtInCount)
        return;
    beginRemoveRows(QModelIndex(), m_builtInCount, count - 1);
    m_rows.resize(std::size_t(m_builtInCount));
    for (auto it = m_rowByName.begin(); it != m_rowByName.end();) {
        if (it->second >= m_builtInCount)
            it = m_rowByName.erase(it);
        else
            ++it;
    }
    endRemoveRows();
}
