#pragma once

// The custom property names and values of the whole project (array 0, object
// 10): per object kind (the array id of the objects: 2 fixtures, 6 static
// scenes, 14 timelines, 23 layouts) the property names the user defined, in
// plain text order, and per name the value text of each object (by object
// number in that kind's array) that has one. A name exists without values;
// an empty text is never stored as a value (setting one removes the entry).
//
// Limits: the stored form counts kinds and names in 8 bits and the values of
// one name in 16 bits, so the object holds at most 255 kinds, 255 names per
// kind and 65,535 values per name. An operation that would go beyond them
// changes nothing and throws std::length_error with one of the texts below;
// canAddName and roomForValues let callers refuse first. Save refuses
// (std::runtime_error, same texts) rather than write a count that loses
// entries.
//
// Stored form (inside the object's element): uint8 kinds; per kind uint32
// kind, uint8 names; per name text name, the value count (uint16 from format
// version 23, uint8 before), per value uint32 object number, text. Save
// writes kinds, names and objects in ascending order. Load adds to what the
// object holds (a fresh object is empty): a repeated kind, name or object
// reuses the entry read before and the later value replaces the earlier; an
// empty stored value removes the object's entry.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>
#include <set>

class LX_ENGINE_EXPORT CustomProperties : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 203;
    static constexpr Archive::ArrayId kArrayId = 0;
    static constexpr Archive::ObjectId kObjectNumber = 10;

    static constexpr int kMaxKinds = 255;
    static constexpr int kMaxNamesPerKind = 255;
    static constexpr int kMaxValuesPerName = 65535;
    static constexpr char kTooManyKinds[] = "Custom properties can be defined for at most 255 kinds of object";
    static constexpr char kTooManyNames[] = "At most 255 custom properties can be defined for one kind of object";
    static constexpr char kTooManyValues[] = "A custom property can hold values for at most 65535 objects";

    // The property names of `kind` in name order; empty when the kind has no
    // entry.
    QStringList names(quint32 kind) const;
    int nameCount(quint32 kind) const;

    // True when addName(kind, name) would succeed: the name exists, or both
    // the kind and the name fit the limits.
    bool canAddName(quint32 kind, const QString &name) const;
    // How many more objects `name` of `kind` can hold a value for; 0 when
    // the kind or the name is missing.
    int roomForValues(quint32 kind, const QString &name) const;

    // Creates the kind and the name when missing; an existing name keeps its
    // values. Throws std::length_error (kTooManyKinds, kTooManyNames) when
    // the entry would not fit.
    void addName(quint32 kind, const QString &name);
    // Removes the name and all its values; answers the number removed (0 or
    // 1). The kind's entry stays.
    int removeName(quint32 kind, const QString &name);
    // When the kind and `oldName` exist: `newName` receives all values of
    // `oldName` (the values it held are discarded) and `oldName` is removed.
    // Renaming a name onto itself changes nothing.
    void rename(quint32 kind, const QString &oldName, const QString &newName);

    // The object's text; empty when the kind, the name or the entry is
    // missing.
    QString value(quint32 kind, quint32 object, const QString &name) const;
    // The text every object of `objects` shares, an object without an entry
    // counting as the empty text; empty when they differ, when `objects` is
    // empty or when the kind or the name is missing.
    QString commonValue(quint32 kind, const QString &name, const std::set<quint32> &objects) const;
    // Nothing happens when the kind or the name is missing; otherwise an
    // empty text removes each object's entry and any other text creates or
    // replaces it. Throws std::length_error (kTooManyValues), changing
    // nothing, when the new entries would not fit.
    void setValue(quint32 kind, quint32 object, const QString &name, const QString &text);
    void setValue(quint32 kind, const std::set<quint32> &objects, const QString &name, const QString &text);

    // Name -> text of every name of `kind` that has a value for `object`.
    QMap<QString, QString> valuesOf(quint32 kind, quint32 object) const;
    // The same, and the object's entries are removed from every name.
    QMap<QString, QString> takeValuesOf(quint32 kind, quint32 object);
    // Puts back what takeValuesOf took: each pair with a non-empty text gives
    // the object that value unless it already has one; a missing name is
    // created holding only this value. Throws std::length_error, changing
    // nothing, when the names or values would not fit.
    void restoreValues(quint32 kind, quint32 object, const QMap<QString, QString> &values);
    // For every name of `kind` where `from` has a value and `to` has none,
    // `to` gets a copy. Throws std::length_error, changing nothing, when the
    // values would not fit.
    void copyValues(quint32 kind, quint32 from, quint32 to);

    // Stream errors pass on.
    void load(InStream &stream) override;
    // Throws std::runtime_error when the contents exceed a limit.
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    using Values = std::map<quint32, QString>; // object number -> text
    using Names = std::map<QString, Values>;   // property name -> values
    std::map<quint32, Names> m_kinds;
};
