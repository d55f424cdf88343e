#include "components/lx_engine/output/FixtureModel.h"

#include "components/lx_engine/output/ColourComponentTables.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QObject>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

const Archive::TypeRegistration s_registration{FixtureModel::kTypeCode, "FixtureModel", &Archive::factoryOf<FixtureModel>};

// Library function ids the queries name.
constexpr quint32 kFunctionIris = 11;
constexpr quint32 kFunctionColourWheel = 13;

// The key's mode id bit that marks a converted mode (mode id 64 and up).
constexpr quint32 kConvertedModeBit = 1u << 31;

using Element = FixtureModelElement;

bool hasAnyFlag(const Element &element, quint16 flags)
{
    return (element.flags & flags) != 0;
}

// The run of `element` in `patchGroup`: its first patch point in the group,
// as (first channel in the element's footprint, channel count); count 0 when
// the element has no patch point in the group.
std::pair<int, int> runInGroup(const Element &element, int patchGroup)
{
    int base = 0;
    for (const PatchPointData &point : element.patchPoints) {
        if (point.patchGroup == patchGroup)
            return {base, point.channels};
        base += point.channels;
    }
    return {base, 0};
}

} // namespace

FixtureModel::FixtureModel()
{
    reset();
}

void FixtureModel::reset()
{
    m_spec.reset();
    m_elements.clear();
    m_patchMap.clear();
    m_footprintCache.clear();
    m_patchGroups.clear();
    m_hueTables.clear();
}

void FixtureModel::setElements(std::vector<FixtureModelElement> elements)
{
    m_elements = std::move(elements);
    m_footprintCache.clear();
}

void FixtureModel::addElement(FixtureModelElement element)
{
    m_elements.push_back(std::move(element));
    m_footprintCache.clear();
}

FixtureModelElement &FixtureModel::element(std::size_t index)
{
    // The caller may change the element's patch points.
    m_footprintCache.clear();
    return m_elements.at(index);
}

QString FixtureModel::patchGroupName(quint32 id) const
{
    const auto it = m_patchGroups.find(id);
    return it == m_patchGroups.end() ? QString() : it->second;
}

bool FixtureModel::hasHueTable(quint32 id) const
{
    return std::any_of(m_hueTables.begin(), m_hueTables.end(), [id](const HueTable &table) { return table.id == id; });
}

QString FixtureModel::hueTableName(quint32 id) const
{
    for (const HueTable &table : m_hueTables) {
        if (table.id == id)
            return table.name;
    }
    return QString();
}

// --- Queries --------------------------------------------------------------

int FixtureModel::channelCount(int patchGroup, bool includeConstant) const
{
    int count = 0;
    for (const Element &element : m_elements)
        count += element.channelCount(patchGroup, includeConstant);
    return count;
}

const FixtureModel::Footprint &FixtureModel::patchGroupFootprint() const
{
    if (!m_footprintCache.empty())
        return m_footprintCache;
    for (const Element &element : m_elements) {
        for (const PatchPointData &point : element.patchPoints) {
            auto it = std::find_if(m_footprintCache.begin(), m_footprintCache.end(),
                                   [&point](const auto &entry) { return entry.first == point.patchGroup; });
            if (it == m_footprintCache.end()) {
                m_footprintCache.emplace_back(point.patchGroup, point.channels);
            } else {
                const int sum = int(it->second) + point.channels;
                it->second = quint16(std::min(sum, int(std::numeric_limits<quint16>::max())));
            }
        }
    }
    return m_footprintCache;
}

bool FixtureModel::isSinglePatchGroup() const
{
    if (m_spec.modelClass == FixtureModelSpec::kClassDali || m_elements.size() != 1)
        return false;
    return patchGroupFootprint().size() == 1;
}

bool FixtureModel::hasFunction(quint32 function) const
{
    return std::any_of(m_elements.begin(), m_elements.end(),
                       [function](const Element &element) { return element.parameters.contains(function); });
}

bool FixtureModel::hasColourMixing() const
{
    return std::any_of(m_elements.begin(), m_elements.end(), [](const Element &element) {
        return hasAnyFlag(element, Element::kFlagCmy | Element::kFlagHueTable);
    });
}

bool FixtureModel::hasVirtualIntensity() const
{
    return std::any_of(m_elements.begin(), m_elements.end(),
                       [](const Element &element) { return element.intensityIsVirtual(); });
}

bool FixtureModel::hasRealIntensityBesideVirtualColour() const
{
    for (const Element &element : m_elements) {
        if (!hasAnyFlag(element, Element::kFlagVirtualColourMixing) || hasAnyFlag(element, Element::kFlagOtherFunctions))
            return false;
        if (const Parameter *intensity = element.parameter(Element::kIntensity))
            return !intensity->isVirtual;
    }
    return false;
}

bool FixtureModel::takesGel() const
{
    return std::none_of(m_elements.begin(), m_elements.end(), [](const Element &element) {
        return element.parameters.contains(kFunctionIris) || element.parameters.contains(kFunctionColourWheel)
            || hasAnyFlag(element, Element::kFlagCmy);
    });
}

bool FixtureModel::isRgbPixelModel() const
{
    if (m_spec.modelClass != FixtureModelSpec::kClassLed)
        return false;
    return std::all_of(m_elements.begin(), m_elements.end(), [](const Element &element) {
        if (element.parameters.empty())
            return false;
        int realColours = 0;
        bool realIntensity = false;
        for (const auto &[function, parameter] : element.parameters) {
            switch (function) {
            case Element::kIntensity:
                realIntensity = realIntensity || !parameter.isVirtual;
                break;
            case Element::kCyan:
            case Element::kMagenta:
            case Element::kYellow:
                if (!parameter.isVirtual)
                    ++realColours;
                break;
            case Element::kAmber:
            case Element::kWhite:
                break;
            default:
                return false;
            }
        }
        return (realColours == 3 && !realIntensity) || (realIntensity && realColours < 3);
    });
}

int FixtureModel::daliColourKind() const
{
    if (m_spec.modelClass != FixtureModelSpec::kClassDali)
        return kNotDali;
    const bool cmy = std::any_of(m_elements.begin(), m_elements.end(),
                                 [](const Element &element) { return hasAnyFlag(element, Element::kFlagCmy); });
    const bool amberOrWhite = hasFunction(Element::kAmber) || hasFunction(Element::kWhite);
    if (cmy && !amberOrWhite)
        return 1;
    if (hasFunction(Element::kColourTemperature))
        return 2;
    if (cmy || amberOrWhite)
        return 3;
    return 0;
}

bool FixtureModel::patchLayoutDiffers(const FixtureModel &other) const
{
    if (m_elements.size() != other.m_elements.size())
        return true;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        // PatchPointData compares exactly its group and channel count.
        if (m_elements[i].patchPoints != other.m_elements[i].patchPoints)
            return true;
    }
    return false;
}

bool FixtureModel::qualifiesForHueTables(const Element &element) const
{
    return hasAnyFlag(element, Element::kFlagCmy)
        && !hasAnyFlag(element, Element::kFlagVirtualColourMixing | Element::kFlagWarmCoolWhite)
        && hasAnyFlag(element, Element::kFlagHasAmber | Element::kFlagHasWhite)
        && m_spec.modelClass != FixtureModelSpec::kClassDali;
}

bool FixtureModel::needsHueTableConversion() const
{
    return std::any_of(m_elements.begin(), m_elements.end(),
                       [this](const Element &element) { return qualifiesForHueTables(element); });
}

int FixtureModel::writeChannelValues(int patchGroup, int first, quint8 *buffer, int end, bool useHighlight) const
{
    int written = 0;
    int bufferIndex = 0; // where this element's run starts in `buffer`
    for (const Element &element : m_elements) {
        if (hasAnyFlag(element, Element::kFlagNoFootprint))
            continue;
        const auto [base, count] = runInGroup(element, patchGroup);
        if (count == 0)
            continue;

        // The channels of this element's run that lie inside the buffer. A
        // value outside its own run would land on the next element's
        // channels, so the run bounds it as well as the buffer does.
        const int window = std::min(count, end - first);
        if (window > 0) {
            quint8 *run = buffer + bufferIndex;
            const auto inWindow = [window](int channel) { return channel >= 0 && channel < window; };

            for (const auto &entry : element.parameters) {
                const Parameter &parameter = entry.second;
                if (parameter.isVirtual)
                    continue;
                const int channel = int(parameter.offset) - base;
                const quint16 value = useHighlight ? parameter.highlight : parameter.defaultValue;
                if (parameter.is16Bit()) {
                    // Coarse (high) byte first: the output drivers read a
                    // 16-bit parameter's first channel as its high byte.
                    if (channel >= 0 && channel + 1 < window) {
                        run[channel] = quint8(value >> 8);
                        run[channel + 1] = quint8(value & 0xFF);
                    }
                } else if (parameter.type == Parameter::kLtp8Bit || parameter.type == Parameter::kHtp8Bit) {
                    if (inWindow(channel))
                        run[channel] = quint8(value & 0xFF);
                }
            }
            for (const ConstChanInfo &constant : element.constChannels) {
                const int channel = int(constant.offset) - base;
                if (inWindow(channel))
                    run[channel] = constant.value;
            }
            for (const DuplicateChanInfo &duplicate : element.duplicates) {
                const int target = int(duplicate.target) - base;
                const int source = int(duplicate.source) - base;
                if (inWindow(target) && inWindow(source))
                    run[target] = run[source];
            }
        }
        first += count;
        bufferIndex += count;
        written += count;
    }
    return written;
}

// --- Changes for the fixture library ----------------------------------------

void FixtureModel::remapFunctions(const std::map<quint32, quint32> &map)
{
    const auto reportMissing = [] { printAssertion("Function not mapped, internal error", __LINE__, QUELBY_SOURCE_PATH_); };
    for (Element &element : m_elements) {
        std::map<quint32, Parameter> renumbered;
        for (auto &[oldId, parameter] : element.parameters) {
            const auto it = map.find(oldId);
            if (it == map.end()) {
                reportMissing();
                continue;
            }
            renumbered.emplace(it->second, std::move(parameter)); // the first one met stays
        }
        element.parameters = std::move(renumbered);
    }
    for (HueTable &table : m_hueTables) {
        const auto it = map.find(table.id);
        if (it == map.end())
            reportMissing();
        else
            table.id = it->second;
    }
}

bool FixtureModel::convertToHueTables(const std::vector<quint32> &functionIds)
{
    bool complete = true;
    std::optional<std::vector<int>> shared;
    for (Element &element : m_elements) {
        if (!qualifiesForHueTables(element))
            continue;
        const std::optional<std::vector<int>> components = ColourComponentTables::hueComponents(element);
        if (!components || components->size() > functionIds.size()) {
            // No components, or too few ids to give each one a parameter:
            // reading past the ids would name functions that do not exist.
            complete = false;
            continue;
        }
        if (!shared) {
            shared = components;
            const bool listHasWhite = std::find(components->begin(), components->end(), ColourComponentTables::kWhite)
                != components->end();
            m_hueTables.resize(components->size());
            for (std::size_t i = 0; i < components->size(); ++i) {
                const int component = (*components)[i];
                HueTable &table = m_hueTables[i];
                table.id = functionIds[i];
                table.name = ColourComponentTables::name(component);
                table.white = (component == ColourComponentTables::kWhite || !listHasWhite) ? 255 : 0;
                table.levels = ColourComponentTables::levels(component);
            }
        } else if (*components != *shared) {
            continue;
        }
        convertElementToHueTables(element, *shared, functionIds);
    }
    m_spec.key = FixtureModelKey::fromPacked(m_spec.key.packed() | kConvertedModeBit);
    return complete;
}

void FixtureModel::convertElementToHueTables(Element &element, const std::vector<int> &components,
                                             const std::vector<quint32> &functionIds) const
{
    const bool scaled = !element.parameters.empty() && element.parameters.begin()->first == Element::kIntensity
        && element.parameters.begin()->second.isVirtual;
    std::size_t nextId = 0;
    for (const int component : components) {
        const quint32 function = quint32(ColourComponentTables::functionOf(component));
        const auto old = element.parameters.find(function);
        if (old == element.parameters.end())
            continue;
        // Precondition (checked by the caller): as many ids as components.
        const quint32 newId = functionIds[nextId++];

        Parameter added;
        added.type = old->second.type;
        added.offset = old->second.offset;
        added.defaultValue = 0;
        added.highlight = old->second.fullValue();
        added.crossfade = Parameter::kCrossfadeLinear;
        added.isVirtual = false;
        added.scaledByVirtualIntensity = scaled;
        added.dimmerCurve = 0;
        ParamRange range;
        range.from = 0;
        range.to = added.highlight;
        range.name = ColourComponentTables::name(component);
        range.flags = ParamRange::kFlagPercentage;
        added.ranges.push_back(std::move(range));

        // A parameter already under the new id stays. Map iterators survive
        // the insertion.
        element.parameters.emplace(newId, std::move(added));
        if (function == Element::kAmber || function == Element::kWhite)
            element.parameters.erase(old);
        else
            old->second.isVirtual = true;
    }
    element.flags = quint16((element.flags & ~Element::kFlagCmy) | Element::kFlagHueTable | Element::kFlagVirtualColourMixing);
}

// --- Validation ---------------------------------------------------------------

bool FixtureModel::validate(QString &message)
{
    const FixtureModelKey &key = m_spec.key;
    if (m_spec.name.isEmpty()) {
        message = QObject::tr("No name specified");
        return false;
    }
    if (m_spec.modelClass < 0 || m_spec.modelClass >= FixtureModelSpec::kClassCount) {
        message = QObject::tr("Invalid model class");
        return false;
    }
    if (m_spec.modelClass == FixtureModelSpec::kClassUnknown) {
        message = QObject::tr("Model class is not set");
        return false;
    }
    if (key.manufacturerId() == FixtureModelKey::kNoManufacturerId) {
        message = QObject::tr("Invalid manufacturer id");
        return false;
    }
    if (key.manufacturerId() == FixtureModelKey::kCustomManufacturerId) {
        if (!key.hasModelAndMode() && m_spec.uuid.isNull()) {
            message = QObject::tr("Invalid model key");
            return false;
        }
    } else if (!key.hasModelAndMode()) {
        message = QObject::tr("ModelId not set");
        return false;
    }
    if (m_elements.empty()) {
        message = QObject::tr("No elements specified");
        return false;
    }
    const auto visible = std::count_if(m_elements.begin(), m_elements.end(),
                                       [](const Element &element) { return !hasAnyFlag(element, Element::kFlagHidden); });
    if (std::size_t(visible) != m_spec.geometry.size()) {
        message = QObject::tr("Geometry does not match visible element count");
        return false;
    }
    if (!m_patchMap.empty()) {
        if (m_patchMap.size() != m_elements.size()) {
            message = QObject::tr("Patch Lookup size doesn't match element count");
            return false;
        }
        std::vector<bool> used(m_patchMap.size(), false);
        for (const PatchMapEntry &entry : m_patchMap) {
            if (entry.position >= used.size() || used[entry.position]) {
                message = QObject::tr("Patchmap contains duplicate or invalid entries");
                return false;
            }
            used[entry.position] = true;
        }
        stampPatchMapGroups();
    }
    if (m_spec.width == FixtureModelSpec::kSizeNotSet || m_spec.height == FixtureModelSpec::kSizeNotSet) {
        message = QObject::tr("Element dimensions not initialised");
        return false;
    }
    switch (m_spec.modelClass) {
    case FixtureModelSpec::kClassFountain:
        if (m_spec.shape == FixtureModelSpec::kShapeCircular) {
            message = QObject::tr("Fountain fixtures must have a square shape");
            return false;
        }
        break;
    case FixtureModelSpec::kClassLed:
    case FixtureModelSpec::kClassRkavel:
        break;
    default:
        if (m_spec.shape != FixtureModelSpec::kShapeCircular) {
            message = QObject::tr("Only LED and fountain fixtures can have a shape that isn't round");
            return false;
        }
        break;
    }
    return true;
}

void FixtureModel::stampPatchMapGroups()
{
    // Precondition: one patch map entry per element.
    for (std::size_t k = 0; k < m_elements.size(); ++k) {
        if (!m_elements[k].patchPoints.empty())
            m_elements[k].patchPoints.front().patchGroup = m_patchMap[k].patchGroup;
    }
    m_footprintCache.clear();
}

// --- Stored form ----------------------------------------------------------------

void FixtureModel::load(InStream &stream)
{
    const quint16 version = stream.version();
    Archive::readValue(stream, m_spec);

    m_note.clear();
    if (version >= kNoteVersion)
        stream >> m_note;

    Archive::readValue(stream, m_elements);
    Archive::readValue(stream, m_patchMap);
    Archive::readValue(stream, m_patchGroups);

    m_hueTables.clear();
    if (version >= kHueTablesVersion)
        Archive::readValue(stream, m_hueTables);

    m_definitionResource = QUuid();
    m_definitionPath.clear();
    if (version >= kDefinitionVersion)
        stream >> m_definitionResource >> m_definitionPath;

    // The cache described the elements replaced above.
    m_footprintCache.clear();

    if (version <= kLastOldHighlightVersion && !m_hueTables.empty())
        applyOldHueTableHighlights();
    if (version < kRenumberedModesVersion && m_spec.key.manufacturerId() == 0) {
        FixtureModelKey renumbered;
        if (FixtureModelKey::renumberedModeKey(m_spec.key, renumbered))
            m_spec.key = renumbered;
    }
}

void FixtureModel::applyOldHueTableHighlights()
{
    // Hue-table parameters rest dark and highlight at full.
    for (Element &element : m_elements) {
        for (auto &[function, parameter] : element.parameters) {
            if (hasHueTable(function))
                parameter.highlight = parameter.fullValue();
        }
    }
}

void FixtureModel::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_spec);
    stream << m_note;
    Archive::writeValue(stream, m_elements);
    Archive::writeValue(stream, m_patchMap);
    Archive::writeValue(stream, m_patchGroups);
    Archive::writeValue(stream, m_hueTables);
    stream << m_definitionResource << m_definitionPath;
}

int FixtureModel::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> FixtureModel::clone() const
{
    auto copy = std::make_unique<FixtureModel>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
