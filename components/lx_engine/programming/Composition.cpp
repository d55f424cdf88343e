#include "components/lx_engine/programming/Composition.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>

namespace {
const Archive::TypeRegistration s_registration{Composition::kTypeCode, "Composition", &Archive::factoryOf<Composition>};

// The highest target and instance numbers that a content-target id can name
// (instance 15 names the target itself).
constexpr quint8 kLastIdTarget = 15;
constexpr quint8 kLastIdInstance = ContentTarget::kWholeTarget - 1;

// The lowest and highest instance numbers of `target` that an id can name;
// -1 when there is none.
int firstNamable(const ContentTarget &target)
{
    const auto first = target.instances.begin();
    return first != target.instances.end() && first->first <= kLastIdInstance ? first->first : -1;
}

int lastNamable(const ContentTarget &target)
{
    auto after = target.instances.upper_bound(kLastIdInstance);
    return after == target.instances.begin() ? -1 : std::prev(after)->first;
}

// The lowest namable instance number above `number`, the highest below it;
// -1 when there is none.
int nextNamable(const ContentTarget &target, quint8 number)
{
    const auto next = target.instances.upper_bound(number);
    return next != target.instances.end() && next->first <= kLastIdInstance ? next->first : -1;
}

int previousNamable(const ContentTarget &target, quint8 number)
{
    const auto at = target.instances.lower_bound(std::min(number, ContentTarget::kWholeTarget));
    return at == target.instances.begin() ? -1 : std::prev(at)->first;
}

ContentTargetId idOf(quint8 target, int instance)
{
    return instance < 0 ? kNoContentTargetId : contentTargetId(target, quint8(instance));
}
} // namespace

const ContentTarget *Composition::contentTarget(quint8 target) const
{
    const auto found = m_contentTargets.find(target);
    return found == m_contentTargets.end() ? nullptr : &found->second;
}

ContentTarget *Composition::contentTarget(quint8 target)
{
    const auto found = m_contentTargets.find(target);
    return found == m_contentTargets.end() ? nullptr : &found->second;
}

bool Composition::hasContentTargetInstance(ContentTargetId id) const
{
    const ContentTarget *target = contentTarget(contentTargetNumberOf(id));
    return target && target->hasInstance(contentTargetInstanceOf(id));
}

bool Composition::insertContentTarget(quint8 target, const ContentTarget &content)
{
    if (target > kLastIdTarget)
        return false;
    return m_contentTargets.try_emplace(target, content).second;
}

ContentTargetId Composition::addContentTargetInstance(quint8 target, const QSize &size, const QPointF &position)
{
    if (target > kLastIdTarget)
        return kNoContentTargetId;
    auto [entry, created] = m_contentTargets.try_emplace(target);
    if (created)
        entry->second.size = size;
    const int instance = entry->second.addInstance();
    if (instance < 0)
        return kNoContentTargetId;
    entry->second.instance(quint8(instance))->position = position;
    return contentTargetId(target, quint8(instance));
}

void Composition::removeContentTarget(quint8 target)
{
    m_contentTargets.erase(target);
}

void Composition::removeContentTargetInstance(ContentTargetId id)
{
    const auto found = m_contentTargets.find(contentTargetNumberOf(id));
    if (found == m_contentTargets.end())
        return;
    if (found->second.removeInstance(contentTargetInstanceOf(id)) != 0 && found->second.instances.empty())
        m_contentTargets.erase(found);
}

ContentTargetId Composition::firstContentTargetId() const
{
    for (auto it = m_contentTargets.begin(); it != m_contentTargets.end() && it->first <= kLastIdTarget; ++it) {
        const int instance = firstNamable(it->second);
        if (instance >= 0)
            return idOf(it->first, instance);
    }
    return kNoContentTargetId;
}

ContentTargetId Composition::lastContentTargetId() const
{
    for (auto it = std::make_reverse_iterator(m_contentTargets.upper_bound(kLastIdTarget));
         it != m_contentTargets.rend(); ++it) {
        const int instance = lastNamable(it->second);
        if (instance >= 0)
            return idOf(it->first, instance);
    }
    return kNoContentTargetId;
}

ContentTargetId Composition::nextContentTargetId(ContentTargetId id) const
{
    const quint8 targetNumber = contentTargetNumberOf(id);
    const auto found = m_contentTargets.find(targetNumber);
    if (found == m_contentTargets.end())
        return kNoContentTargetId;
    const quint8 instanceNumber = contentTargetInstanceOf(id);
    if (instanceNumber != ContentTarget::kWholeTarget) {
        const int next = nextNamable(found->second, instanceNumber);
        if (next >= 0)
            return idOf(targetNumber, next);
    }
    for (auto it = std::next(found); it != m_contentTargets.end() && it->first <= kLastIdTarget; ++it) {
        const int first = firstNamable(it->second);
        if (first >= 0)
            return idOf(it->first, first);
    }
    return kNoContentTargetId;
}

ContentTargetId Composition::previousContentTargetId(ContentTargetId id) const
{
    const quint8 targetNumber = contentTargetNumberOf(id);
    const auto found = m_contentTargets.find(targetNumber);
    if (found == m_contentTargets.end())
        return kNoContentTargetId;
    const int previous = previousNamable(found->second, contentTargetInstanceOf(id));
    if (previous >= 0)
        return idOf(targetNumber, previous);
    for (auto it = std::make_reverse_iterator(found); it != m_contentTargets.rend(); ++it) {
        const int last = lastNamable(it->second);
        if (last >= 0)
            return idOf(it->first, last);
    }
    return kNoContentTargetId;
}

int Composition::instanceCount() const
{
    int count = 0;
    for (const auto &[number, target] : m_contentTargets)
        count += int(target.instances.size());
    return count;
}

void Composition::assign(const Composition &other)
{
    m_identity.setName(other.m_identity.name());
    m_controller = other.m_controller;
    if (&other != this)
        m_contentTargets = other.m_contentTargets;
}

void Composition::load(InStream &stream)
{
    const quint16 version = stream.version();
    UserObjectId identity;
    qint32 controller = -1;
    ContentTargets targets;
    if (version >= kUserObjectIdVersion) {
        Archive::readValue(stream, identity);
    } else {
        QString name;
        quint32 number = 0;
        stream >> name >> number;
        identity = UserObjectId(number, name);
    }
    stream >> controller;
    if (version >= kContentTargetsVersion)
        readContentTargets(stream, targets);

    m_identity = std::move(identity);
    m_controller = controller;
    m_contentTargets = std::move(targets);
}

void Composition::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_identity);
    stream << m_controller;
    writeContentTargets(stream, m_contentTargets);
}

int Composition::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Composition::clone() const
{
    auto copy = std::make_unique<Composition>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
