#pragma once

// The record of one static scene dragged from the scene list: the scene's
// name, look and custom property values, and its object id in the database.
// Written to and read from a QDataStream with its default settings; the
// surrounding MIME data and the fields before the record are the scene list's.
//
// Byte form: name (QString); the look as a QByteArray holding an in-memory
// binary archive stream (version 65535) with the look in an element of code
// 173; two qint16; the number of custom property values as one byte, then
// each name and value text (QString each) in name order; the scene id
// (qint32).
//
// A plain value; any thread for the stream operators, the thread that may
// read the database for fromObject.

#include "applications/lanterix/LanterixGlobal.h"
#include "components/lx_engine/programming/Look.h"
#include "zephon_core/archive/ObjectRef.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <array>

class QDataStream;

struct LANTERIX_EXPORT StaticSceneDragRecord
{
    // The count of custom property values is one byte in the byte form.
    static constexpr int kMaxCustomValues = 255;

    QString name;
    Look look;
    // Carried beside the look; fromObject leaves them as they are.
    std::array<qint16, 2> lookValues{0, 0};
    QMap<QString, QString> customValues; // property name -> value text
    qint32 sceneId = -1;

    // Fills the record from the static scene `ref` names (array 6 only): its
    // name, look, custom property values (from the project's custom
    // properties, array 0 object 10, of object kind 6) and id. Returns false,
    // with `errorText` set when given and the record unchanged, for a
    // reference into another array, a missing scene, or a scene with more
    // custom property values than the byte form can count. Database errors
    // (a missing database or array) pass on as archive_exception.
    bool fromObject(const Archive::ObjectRef &ref, QString *errorText = nullptr);

    friend bool operator==(const StaticSceneDragRecord &, const StaticSceneDragRecord &) = default;
};

// Writes the record. A record with more than kMaxCustomValues custom values
// cannot be written faithfully: nothing is written and the stream's status
// becomes WriteFailed.
LANTERIX_EXPORT QDataStream &operator<<(QDataStream &stream, const StaticSceneDragRecord &record);
// Reads a record into `record` only when the whole record was read without
// error; otherwise `record` is unchanged and the stream's status is not Ok
// (ReadPastEnd for data cut short, ReadCorruptData for a count larger than
// the data left or bytes after the look). A look whose bytes are not a look
// element throws std::runtime_error as the binary archive stream reports it
// ("Tag mismatch when trying to read opening tag %1", ...), with `record`
// unchanged.
LANTERIX_EXPORT QDataStream &operator>>(QDataStream &stream, StaticSceneDragRecord &record);
