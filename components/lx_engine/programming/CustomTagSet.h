#pragma once

// A tag set of the user's own kind, described by a text.
//
// Stored form: the TagSet fields, then QString customText.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/TagSet.h"

#include <QtCore/QString>

#include <memory>

class LX_ENGINE_EXPORT CustomTagSet : public TagSet
{
public:
    static constexpr int kTypeCode = 457;

    const QString &customText() const { return m_customText; }
    void setCustomText(const QString &text) { m_customText = text; }

    quint8 kind() const override { return 254; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_customText;
};
