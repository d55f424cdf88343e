#pragma once

// The description of an IO-module package as the project keeps it with the
// module (value code 283): identity, package and API versions, names, author
// and contributors, the paths of its configuration and scripts, and the list
// of its library scripts. The package reader fills it from the package's
// description file; the project model only stores, loads and copies it.
//
// Stored form (element 283 around):
//   uuid QUuid; version and apiVersion, each four quint32 holding one byte
//   each (major, minor, patch, tag byte); controllerApiVersion quint16; name,
//   description QString; author element 282; contributors "vector" (6) of
//   element 282; category, status QString; config QString from version 150;
//   sources "set" (9) of QString from version 130; instanceMain, moduleMain
//   QString from version 300. Fields an older stream lacks keep their values.
//   A tag byte with neither of its top two bits set loads as 0.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/IoMContributor.h"
#include "zephon_core/util/SoftwareVersion.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <set>
#include <vector>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT IoMPackage
{
    static constexpr int kRecordTag = 283;

    QUuid uuid;
    SoftwareVersion version;
    SoftwareVersion apiVersion; // the IO-module API the scripts are written against
    quint16 controllerApiVersion = 0;
    QString name;
    QString description;
    IoMContributor author;
    std::vector<IoMContributor> contributors;
    QString category;
    QString status;
    QString config;       // the module configuration file inside the package
    std::set<QString> sources; // library scripts, sorted, each once
    QString instanceMain; // the instance main script
    QString moduleMain;   // the module main script

    void save(OutStream &stream) const;
    // Starts from a new record, so a field an older stream lacks is empty.
    void load(InStream &stream);

    friend bool operator==(const IoMPackage &, const IoMPackage &) = default;
};
