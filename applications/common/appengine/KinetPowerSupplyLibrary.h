#pragma once

// The catalogue of KiNET power-supply types the program knows, as a list
// model: one row per type (name, output ports, KiNET protocol version,
// chromasic flag), the built-in rows read from a list file in file order,
// followed by the types that only the open project uses. Rows are found by
// name (compared in normalised form, see normalisedName) or by the 16-bit
// product id that a supply found on the network reports.
//
// List file: UTF-8 text, one comma-separated line per type: the name in
// double quotes, port count, protocol version, chromasic (0/1), then product
// ids as "0xhhhh" or ranges "0xhhhh-0xhhhh". Empty lines and lines starting
// with "//" are skipped; a line with fewer than four fields, a name already
// listed, or a broken escape sequence is ignored.
//
// Thread: GUI; built once at start-up and kept for the whole run. Owned by
// its QObject parent.

#include "applications/common/CommonGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QString>

#include <map>
#include <vector>

// One catalogue row, and the type record a project's power supply carries.
struct KinetPowerSupplyType
{
    QString name;
    quint32 portCount = 0;
    quint8 protocolVersion = 0;
    bool chromasic = false;

    friend bool operator==(const KinetPowerSupplyType &, const KinetPowerSupplyType &) = default;
};

class QUELBY_COMMON_EXPORT KinetPowerSupplyLibrary : public QAbstractListModel
{
    Q_OBJECT

public:
    // Data roles of column 0 (Qt::DisplayRole gives the name too).
    enum Role : int {
        NameRole = Qt::UserRole + 1, // 257, QString
        PortCountRole,               // 258, uint
        ProtocolVersionRole,         // 259, int
        ChromasicRole,               // 260, bool
    };

    // The list the program ships with.
    static QString builtInPath() { return QStringLiteral(":/kinet/power_supplies.txt"); }

    // Reads the list file at `path`; a file that cannot be read leaves the
    // catalogue empty, without a message.
    explicit KinetPowerSupplyLibrary(const QString &path, QObject *parent = nullptr);

    // Lower case, every character other than a-z and 0-9 removed:
    // "PDS-60ca 24V DMX/Ethernet" gives "pds60ca24vdmxethernet".
    static QString normalisedName(const QString &name);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // The roles above for column 0 of a valid row; an invalid QVariant
    // otherwise.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The row whose normalised name equals that of `name`, column 0; an
    // invalid index when there is none.
    QModelIndex indexForName(const QString &name) const;
    // The row listed for the low 16 bits of `productId`; invalid when none.
    QModelIndex indexForProductId(uint productId) const;
    // The row at `row`, which must be below rowCount().
    const KinetPowerSupplyType &type(int row) const { return m_rows.at(std::size_t(row)); }
    // Rows read from the list file; the rows after them are the project's.
    int builtInCount() const { return m_builtInCount; }

    // Appends a row for `type` unless a row of that normalised name exists
    // (then nothing changes). Product ids are never added this way.
    void addType(const KinetPowerSupplyType &type);
    // addType for the type of every KiNET power supply (array 21) of the
    // committed project `databaseId`, in array order.
    void addProjectTypes(Archive::DatabaseId databaseId = Archive::kCurrentDatabase);
    // Removes every row after the built-in ones.
    void removeProjectTypes();

private:
    void load(const QString &path);
    // Adds the line's row; false (nothing added) for a line the rules skip.
    bool addLine(const QString &line);

    std::vector<KinetPowerSupplyType> m_rows;
    std::map<quint16, int> m_rowByProductId;
    std::map<QString, int> m_rowByName;
    int m_builtInCount = 0;
};
