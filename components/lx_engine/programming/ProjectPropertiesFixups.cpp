#include "components/lx_engine/programming/ProjectPropertiesFixups.h"

#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/programming/LayoutFixups.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"

#include <QtCore/QRandomGenerator>

namespace {

// Format versions below which the steps act.
constexpr quint16 kPortalVersion = 271;
constexpr quint16 kPlanUnitVersion = 304;
constexpr quint16 kResourceBitSevenVersion = 608;
constexpr quint16 kScrambleKeyVersion = 654;

constexpr quint32 kResourceBitSeven = 0x80;
constexpr quint16 kLowestApiVersion = 1;

// The network primary the project should have: the one it names when that
// is a committed controller, else the first committed controller, else none.
qint32 validNetworkPrimary(qint32 current, Archive::DatabaseId databaseId)
{
    if (current >= 0 && Archive::getObject<Controller>(Archive::ObjectId(current), databaseId))
        return current;
    Archive::ArrayIterator<Controller> controllers = Archive::arrayIterator(Controller::kArrayId, databaseId);
    if (controllers.next())
        return qint32(controllers->objectId());
    return ProjectProperties::kNoNetworkPrimary;
}

} // namespace

void fixupProjectProperties(quint16 storedVersion, Archive::DatabaseId databaseId, const QString &productionPortal,
                            const QString &productionEndpoint, const std::function<quint32()> &randomKey)
{
    const Archive::ConstObjectPtr<ProjectProperties> stored =
        Archive::getObjectInContext<ProjectProperties>(ProjectProperties::kObjectNumber, databaseId);
    if (!stored)
        return;

    // Work on a copy and edit the object only when the copy differs.
    ProjectProperties updated(*stored);
    bool changed = false;

    const qint32 primary = validNetworkPrimary(updated.networkPrimary(), databaseId);
    if (primary != updated.networkPrimary()) {
        updated.setNetworkPrimary(primary);
        changed = true;
    }

    if (storedVersion < kPortalVersion
        && (updated.remoteSitePortal() != productionPortal || updated.portalEndpoint() != productionEndpoint)) {
        updated.setRemoteSitePortal(productionPortal);
        updated.setPortalEndpoint(productionEndpoint);
        changed = true;
    }

    if (storedVersion < kPlanUnitVersion) {
        LayoutProperties layout = updated.defaultLayoutProperties();
        layout.setSize(tenfoldPlanSize(layout.size()));
        layout.setGridSpacing(tenfoldPlanPoint(layout.gridSpacing()));
        if (!(layout == updated.defaultLayoutProperties())) {
            updated.setDefaultLayoutProperties(layout);
            changed = true;
        }
    }

    if (updated.controllerApiVersion() == 0) {
        updated.setControllerApiVersion(kLowestApiVersion);
        changed = true;
    }

    if (storedVersion < kResourceBitSevenVersion && !(updated.resourceMask() & kResourceBitSeven)) {
        updated.setResourceMask(updated.resourceMask() | kResourceBitSeven);
        changed = true;
    }

    if (storedVersion < kScrambleKeyVersion) {
        updated.setScrambleKey(randomKey ? randomKey() : QRandomGenerator::system()->generate());
        changed = true;
    }

    if (!changed)
        return;
    Archive::ObjectPtr<ProjectProperties> edited =
        Archive::editObject<ProjectProperties>(ProjectProperties::kObjectNumber, databaseId);
    const Archive::ObjectId id = edited->objectId();
    *edited = updated;
    edited->setObjectId(id);
}
