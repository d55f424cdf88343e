#include "components/lx_engine/programming/PlaybackGroup.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{PlaybackGroup::kTypeCode, "PlaybackGroup",
                                               &Archive::factoryOf<PlaybackGroup>};
} // namespace

void PlaybackGroup::load(InStream &stream)
{
    Archive::readValue(stream, m_userId);
}

void PlaybackGroup::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_userId);
}

int PlaybackGroup::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PlaybackGroup::clone() const
{
    auto copy = std::make_unique<PlaybackGroup>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

QString playbackGroupDisplayName(qint32 groupNumber, bool withNumber, bool *nameWasEmpty,
                                 Archive::DatabaseId databaseId)
{
    if (nameWasEmpty)
        *nameWasEmpty = false;
    if (groupNumber < 0)
        return QString();
    const Archive::ConstObjectPtr<PlaybackGroup> group =
        Archive::getObjectInContext<PlaybackGroup>(Archive::ObjectId(groupNumber), databaseId);
    if (!group)
        return QString();
    QString text = group->name();
    if (text.isEmpty()) {
        if (nameWasEmpty)
            *nameWasEmpty = true;
        text = QCoreApplication::translate("PlaybackGroup", "Group %1").arg(groupNumber);
    }
    if (withNumber)
        text = QStringLiteral("%1: %2").arg(groupNumber).arg(text);
    return text;
}

void createDefaultPlaybackGroups(Archive::DatabaseId databaseId)
{
    constexpr int kDefaultGroupCount = 8;
    for (int n = 1; n <= kDefaultGroupCount; ++n) {
        auto group = Archive::ObjectPtr<PlaybackGroup>::make();
        group->setNumber(n);
        group->setName(QString(QChar(char16_t(u'A' + n - 1))));
        Archive::ObjectId id = Archive::kAnyObject;
        Archive::createObject(PlaybackGroup::kArrayId, id, group, databaseId);
    }
}
