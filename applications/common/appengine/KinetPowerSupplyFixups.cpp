#include "applications/common/appengine/KinetPowerSupplyFixups.h"

#include "applications/common/appengine/KinetPowerSupplyLibrary.h"
#include "components/lx_engine/output/KinetPowerSupply.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/NumberPool.h"
#include "zephon_core/archive/ArrayEditor.h"
#include "zephon_core/archive/ArrayIterator.h"

#include <array>

namespace {

// Supplies had no user numbers before this version.
constexpr quint16 kSupplyNumbers = 34;
// Supplies stored a model index in place of their model fields before this.
constexpr quint16 kSupplyModelFields = 101;
constexpr quint32 kSupplyNumberCapacity = 100000;

struct LegacyModel
{
    const char *key; // looked up in normalised form
    quint32 portCount;
    quint8 protocolVersion;
    bool chromasic;
};

// The models that older projects named by index. Some keys (rows 5, 13 and
// 14) match no catalogue row; their numbers apply all the same.
constexpr std::array<LegacyModel, 20> kLegacyModels{{
    {"pds150e", 1, 1, false},
    {"pds500e", 1, 1, false},
    {"pds6024vethernet", 1, 1, false},
    {"pds6024vdmx/ethernet", 1, 2, false},
    {"pds60ca12vdmxethernet", 2, 2, true},
    {"pds60ca75vethernet", 2, 2, true},
    {"pds60ca75vdmx/ethernet", 2, 2, true},
    {"pds70mr24vethernet", 1, 1, false},
    {"spds60ca24vdmxethernet", 2, 2, true},
    {"spds480ca75v", 16, 2, true},
    {"spds480ca12v", 8, 2, true},
    {"spds480ca24v", 8, 2, true},
    {"dataenablerethernet", 1, 1, false},
    {"icoloraccentdataenablereo", 1, 2, false},
    {"pds60ca24vethernet", 2, 2, true},
    {"dataenablerpro", 1, 2, false},
    {"colorblazetrx", 1, 2, false},
    {"multiprotocolconverter", 1, 2, false},
    {"vayatubecontroller", 2, 2, true},
    {"intellipowerinterface", 1, 2, true},
}};

// An index outside the table (beyond it, or negative as stored) had no
// model of its own.
constexpr LegacyModel kUnknownModel{nullptr, 0, 2, false};

} // namespace

void fixupKinetPowerSupplies(const KinetPowerSupplyLibrary &catalogue, quint16 storedVersion,
                             Archive::DatabaseId databaseId, const LegacyStreamedData &legacy)
{
    const bool numberSupplies = storedVersion < kSupplyNumbers;
    const bool convertModels = storedVersion < kSupplyModelFields && !legacy.kinetPowerSupplyModels.empty();
    if (!numberSupplies && !convertModels)
        return;

    NumberPool pool(kSupplyNumberCapacity);
    if (numberSupplies) {
        Archive::ArrayIterator<KinetPowerSupply> supplies =
            Archive::arrayIteratorInContext(KinetPowerSupply::kArrayId, databaseId);
        while (supplies.next()) {
            if (supplies->number() != 0)
                pool.take(supplies->number(), true);
        }
    }

    Archive::ArrayEditor<KinetPowerSupply> supplies = Archive::arrayEditor(KinetPowerSupply::kArrayId, databaseId);
    while (supplies.next()) {
        if (numberSupplies && supplies->number() == 0)
            supplies.edit()->setNumber(pool.takeNext());

        if (!convertModels)
            continue;
        const auto entry = legacy.kinetPowerSupplyModels.find(supplies.current()->objectId());
        if (entry == legacy.kinetPowerSupplyModels.end())
            continue;
        // The index is unsigned here, so a negative stored index is out of
        // the table rather than before it.
        const quint32 index = entry->second;
        const LegacyModel &model = index < kLegacyModels.size() ? kLegacyModels[index] : kUnknownModel;
        auto supply = supplies.edit();
        if (model.key) {
            const QModelIndex row = catalogue.indexForName(QString::fromLatin1(model.key));
            if (row.isValid())
                supply->setType(row.data(KinetPowerSupplyLibrary::NameRole).toString());
        }
        supply->setPortCount(model.portCount);
        supply->setKinetVersion(model.protocolVersion);
        supply->setChromasic(model.chromasic);
    }
}
