#pragma once

// The custom property values of the whole project (array 0, object 10): per
// object kind (the array id of the objects: 2 fixtures, 6 static scenes, 14
// timelines, 23 layouts) the property names the user defined, and per name
// the value text of each object (by object number) that has one. A name
// exists without values; an empty text is never stored as a value.
//
// Stand-in: holds the names and values with the operations below only; the
// project settings model completes it with renaming, removal and the
// multi-object forms. Its stored form (kinds, names and values, each counted
// with a quint32) is provisional until then.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <map>

class LX_ENGINE_EXPORT CustomProperties : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 203;
    static constexpr Archive::ArrayId kArrayId = 0;

    // Creates the kind and the name when missing; an existing name keeps its
    // values.
    void addName(quint32 kind, const QString &name);
    // Nothing happens when the kind or the name is missing; otherwise an
    // empty text removes the object's value and any other text sets it.
    void setValue(quint32 kind, quint32 object, const QString &name, const QString &text);
    // Name -> text of every name of `kind` that has a value for `object`, in
    // name order; empty when there is none.
    QMap<QString, QString> valuesOf(quint32 kind, quint32 object) const;

    // Replaces the contents; stream errors pass on. Memory grows only with
    // the entries actually read.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    using Values = std::map<quint32, QString>;   // object number -> text
    using Names = std::map<QString, Values>;     // property name -> values
    std::map<quint32, Names> m_kinds;
};
