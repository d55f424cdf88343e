#pragma once

// Asks the user whether outside files named by the project may be copied
// into it. A project file names the source paths of its resources; those
// that came with a file made elsewhere (unreviewed, see
// TanselProjectResourceManager) are only copied into a save after the user
// allowed it here.
//
// Thread: GUI for an interactive implementation; the commit calls it before
// it opens its database transaction.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <vector>

class LANTERIX_EXPORT OutsideResourcesPrompt
{
public:
    // One outside file a save would copy into the project.
    struct File
    {
        QUuid identity;     // the resource's identity
        QString path;       // the outside file
        quint32 kinds = 0;  // the ResourceType bits it is used for

        friend bool operator==(const File &, const File &) = default;
    };

    virtual ~OutsideResourcesPrompt();
    // Shows `files` (at least one) and returns the identities the user
    // allows to be copied; an empty set allows none.
    virtual QSet<QUuid> ask(const std::vector<File> &files) = 0;

    // The files as the user is shown them: one line each, the native path
    // and then its kinds in brackets; past `limit` lines, one line saying
    // how many more there are.
    [[nodiscard]] static QString listing(const std::vector<File> &files, int limit = kListedFiles);
    static constexpr int kListedFiles = 20;
};
