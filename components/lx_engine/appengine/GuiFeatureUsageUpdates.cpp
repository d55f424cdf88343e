#include "components/lx_engine/appengine/GuiFeatureUsageUpdates.h"

#include "components/lx_engine/appengine/GuiFeatureUsage.h"
#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/output/UniverseKey.h"
#include "components/lx_engine/programming/Composition.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/Transaction.h"

namespace UsageTracker {

namespace {

using CountsMember = ReferenceCounts<qint32> GuiFeatureUsage::*;

void applyCount(CountsMember member, qint32 feature, bool add)
{
    const Archive::ObjectPtr<GuiFeatureUsage> copy = editRecord<GuiFeatureUsage>();
    if (!copy)
        return;
    ReferenceCounts<qint32> &counts = copy.get()->*member;
    if (add)
        counts.add(feature);
    else
        counts.remove(feature);
}

// Joins the caller's transaction (errors reach the caller) or runs in an own
// one whose failure is logged and dropped: a lost count must not abort the
// GUI action that asked for it.
void changeCount(CountsMember member, qint32 feature, bool add)
{
    bool joined = false;
    try {
        joined = Archive::inTransaction();
    } catch (const Archive::archive_exception &error) {
        debugPrintf("GUI feature %d not counted: %s\n", feature, error.what());
        return;
    }
    if (joined) {
        applyCount(member, feature, add);
        return;
    }
    try {
        Archive::Transaction transaction;
        applyCount(member, feature, add);
        transaction.commit();
    } catch (const Archive::archive_exception &error) {
        // The guard has rolled back what was still open.
        debugPrintf("GUI feature %d not counted: %s\n", feature, error.what());
    }
}

void changeUser(qint32 feature, bool add)
{
    changeCount(&GuiFeatureUsage::featureUsers, feature, add);
}

} // namespace

void addGuiFeatureEnabler(qint32 feature)
{
    changeCount(&GuiFeatureUsage::featureEnablers, feature, true);
}

void removeGuiFeatureEnabler(qint32 feature)
{
    changeCount(&GuiFeatureUsage::featureEnablers, feature, false);
}

void addGuiFeatureReference(qint32 feature)
{
    changeUser(feature, true);
}

void removeGuiFeatureReference(qint32 feature)
{
    changeUser(feature, false);
}

qint32 universeKindFeature(quint16 kind)
{
    switch (kind) {
    case 2:
        return GuiFeatureNumber::kVostrand;
    case 4:
        return GuiFeatureNumber::kArtNet;
    case 8:
        return GuiFeatureNumber::kKinet;
    case 16:
        return GuiFeatureNumber::kSacn;
    case 32:
        return GuiFeatureNumber::kDviDisplayPort;
    case 64:
        return GuiFeatureNumber::kWukDmx;
    case 128:
    case 256:
        return GuiFeatureNumber::kYox;
    default:
        return -1;
    }
}

void addUniverseKindFeature(quint16 kind)
{
    const qint32 feature = universeKindFeature(kind);
    if (feature >= 0)
        changeUser(feature, true);
}

void removeUniverseKindFeature(quint16 kind)
{
    const qint32 feature = universeKindFeature(kind);
    if (feature >= 0)
        changeUser(feature, false);
}

void updateContentTargetFeatures(quint8 index, bool add)
{
    if (index >= 2 && index <= 7)
        changeUser(GuiFeatureNumber::kAdditionalTargets, add);
    changeUser(GuiFeatureNumber::kControllerType4, add);
    if (index >= 1 && index <= 7)
        changeUser(GuiFeatureNumber::kControllerType5, add);
}

void updateCompositionTargetFeatures(const Composition &composition, bool add)
{
    for (quint8 index = 0; index <= 7; ++index) {
        if (composition.hasContentTarget(index))
            updateContentTargetFeatures(index, add);
    }
}

void updateTriggerVariableReference(qint16 newVariable, qint16 oldVariable)
{
    if (newVariable != -1 && oldVariable == -1)
        changeUser(GuiFeatureNumber::kTriggerVariables, true);
    else if (newVariable == -1 && oldVariable != -1)
        changeUser(GuiFeatureNumber::kTriggerVariables, false);
}

void updateTriggerVariableUse(qint16 variable, bool add)
{
    if (variable != -1)
        changeUser(GuiFeatureNumber::kTriggerVariables, add);
}

void updateDaliCommandFeature(qint32 commandKind, bool add)
{
    if (commandKind == 3 || commandKind == 4)
        changeUser(GuiFeatureNumber::kTridonicDaliCommands, add);
}

namespace {

// The kind of the universe key `value` holds or converts to; the kind of
// the default key (none) when the conversion fails.
quint16 universeKindOf(const QVariant &value)
{
    const QMetaType keyType = QMetaType::fromType<Rdm::UniverseKey>();
    if (value.metaType() == keyType)
        return value.value<Rdm::UniverseKey>().kind;
    Rdm::UniverseKey key{UniverseKind::None, 0};
    if (value.isValid())
        QMetaType::convert(value.metaType(), value.constData(), keyType, &key);
    return key.kind;
}

} // namespace

void updateIoPropertyFeatures(const QVariant &newValue, const QVariant &oldValue)
{
    if (!newValue.canConvert<Rdm::UniverseKey>() && !oldValue.canConvert<Rdm::UniverseKey>())
        return;
    const quint16 newKind = universeKindOf(newValue);
    const quint16 oldKind = universeKindOf(oldValue);
    if (newKind == oldKind)
        return;
    if (newKind == 4)
        changeUser(GuiFeatureNumber::kArtNet, true);
    else if (oldKind == 4)
        changeUser(GuiFeatureNumber::kArtNet, false);
    if (newKind == 128)
        changeUser(GuiFeatureNumber::kYox, true);
    else if (oldKind == 128)
        changeUser(GuiFeatureNumber::kYox, false);
}

} // namespace UsageTracker
