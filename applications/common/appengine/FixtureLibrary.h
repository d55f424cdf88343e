#pragma once

// The fixture library as the load migrations see it: the manufacturer index,
// answering a manufacturer's name by its 15-bit id.
//
// Stand-in: the manufacturer table, which its owner fills, and the three
// library folders it is built with. It lacks everything else of the library:
// the loading of the folders (load reports nothing), the project's own
// fixture models (activation and deactivation change nothing), the model entries and their look-ups (by key, UUID, RDM identity and
// source), the function table read from the folders (functionIndex answers
// from the names given to setFunctionIndex) and the display names built from
// models. The
// standard function table is builtInFixtureFunctions
// (BuiltInFixtureFunctions.h).
//
// Thread: GUI thread; filled before it is read, not locked.

#include "applications/common/CommonGlobal.h"

#include <QtCore/QString>

#include <map>

class MessageHandler;

class QUELBY_COMMON_EXPORT FixtureLibrary
{
public:
    FixtureLibrary() = default;
    // The system library, the user library and the downloads folder.
    FixtureLibrary(QString systemFolder, QString userFolder, QString downloadsFolder);

    const QString &systemFolder() const { return m_systemFolder; }
    const QString &userFolder() const { return m_userFolder; }
    const QString &downloadsFolder() const { return m_downloadsFolder; }

    // Reads the library folders; each problem is told to `messages` and the
    // load goes on.
    void load(MessageHandler &messages);
    // Takes in the open project's own fixture models (array 34), numbers its
    // custom fixture models and rebuilds the tree model.
    void activateProject();
    // Drops the project's fixture models and resets the tree model.
    void deactivateProject();

    // Adds or replaces the name of manufacturer `id`.
    void setManufacturerName(quint16 id, const QString &name);

    // The manufacturer's name; for an id the table does not hold the text
    // "Unknown manufacturer (Id <id>)" with the id in decimal (never empty,
    // not translated).
    QString manufacturerName(quint16 id) const;

    // The index of the library function named `name` (exact, case-sensitive);
    // a name that is not found and is exactly "Beam Fx" is looked up again as
    // "Beam Fx <>", and "Beam Fx 2" as "Beam Fx <> 2". -1 when not found.
    int functionIndex(const QString &name) const;
    // Adds or replaces the index of a function name.
    void setFunctionIndex(const QString &name, quint16 index);

private:
    QString m_systemFolder;
    QString m_userFolder;
    QString m_downloadsFolder;
    std::map<quint16, QString> m_manufacturers;
    std::map<QString, quint16> m_functionIndexByName;
};
