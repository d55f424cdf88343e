#include "components/lx_engine/programming/CustomProperties.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <stdexcept>

namespace {
const Archive::TypeRegistration s_registration{CustomProperties::kTypeCode, "CustomProperties",
                                               &Archive::factoryOf<CustomProperties>};

// From this format version the value count of a name is 16 bits wide.
constexpr quint16 kVersionWideValueCount = 23;

template <class Map, class Key>
auto *findIn(Map &map, const Key &key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}
} // namespace

QStringList CustomProperties::names(quint32 kind) const
{
    QStringList result;
    if (const Names *names = findIn(m_kinds, kind)) {
        for (const auto &entry : *names)
            result.append(entry.first);
    }
    return result;
}

int CustomProperties::nameCount(quint32 kind) const
{
    const Names *names = findIn(m_kinds, kind);
    return names ? int(names->size()) : 0;
}

bool CustomProperties::canAddName(quint32 kind, const QString &name) const
{
    const Names *names = findIn(m_kinds, kind);
    if (!names)
        return m_kinds.size() < size_t(kMaxKinds);
    return names->contains(name) || names->size() < size_t(kMaxNamesPerKind);
}

int CustomProperties::roomForValues(quint32 kind, const QString &name) const
{
    const Names *names = findIn(m_kinds, kind);
    const Values *values = names ? findIn(*names, name) : nullptr;
    return values ? kMaxValuesPerName - int(values->size()) : 0;
}

void CustomProperties::addName(quint32 kind, const QString &name)
{
    const auto names = m_kinds.find(kind);
    if (names == m_kinds.end()) {
        if (m_kinds.size() >= size_t(kMaxKinds))
            throw std::length_error(kTooManyKinds);
        m_kinds[kind].try_emplace(name);
        return;
    }
    if (!names->second.contains(name) && names->second.size() >= size_t(kMaxNamesPerKind))
        throw std::length_error(kTooManyNames);
    names->second.try_emplace(name);
}

int CustomProperties::removeName(quint32 kind, const QString &name)
{
    Names *names = findIn(m_kinds, kind);
    return names ? int(names->erase(name)) : 0;
}

void CustomProperties::rename(quint32 kind, const QString &oldName, const QString &newName)
{
    Names *names = findIn(m_kinds, kind);
    if (!names || oldName == newName)
        return;
    const auto old = names->find(oldName);
    if (old == names->end())
        return;
    // The old name leaves as the new one arrives: the name count cannot grow.
    Values moved = std::move(old->second);
    names->erase(old);
    (*names)[newName] = std::move(moved);
}

QString CustomProperties::value(quint32 kind, quint32 object, const QString &name) const
{
    const Names *names = findIn(m_kinds, kind);
    const Values *values = names ? findIn(*names, name) : nullptr;
    const QString *text = values ? findIn(*values, object) : nullptr;
    return text ? *text : QString();
}

QString CustomProperties::commonValue(quint32 kind, const QString &name, const std::set<quint32> &objects) const
{
    const Names *names = findIn(m_kinds, kind);
    const Values *values = names ? findIn(*names, name) : nullptr;
    if (!values || objects.empty())
        return QString();
    QString shared;
    bool first = true;
    for (const quint32 object : objects) {
        const QString *text = findIn(*values, object);
        const QString current = text ? *text : QString();
        if (first) {
            shared = current;
            first = false;
        } else if (current != shared) {
            return QString();
        }
    }
    return shared;
}

void CustomProperties::setValue(quint32 kind, quint32 object, const QString &name, const QString &text)
{
    setValue(kind, std::set<quint32>{object}, name, text);
}

void CustomProperties::setValue(quint32 kind, const std::set<quint32> &objects, const QString &name,
                                const QString &text)
{
    Names *names = findIn(m_kinds, kind);
    Values *values = names ? findIn(*names, name) : nullptr;
    if (!values)
        return;
    if (text.isEmpty()) {
        for (const quint32 object : objects)
            values->erase(object);
        return;
    }
    size_t added = 0;
    for (const quint32 object : objects)
        added += values->contains(object) ? 0 : 1;
    if (values->size() + added > size_t(kMaxValuesPerName))
        throw std::length_error(kTooManyValues);
    for (const quint32 object : objects)
        (*values)[object] = text;
}

QMap<QString, QString> CustomProperties::valuesOf(quint32 kind, quint32 object) const
{
    QMap<QString, QString> result;
    if (const Names *names = findIn(m_kinds, kind)) {
        for (const auto &[name, values] : *names) {
            if (const QString *text = findIn(values, object))
                result.insert(name, *text);
        }
    }
    return result;
}

QMap<QString, QString> CustomProperties::takeValuesOf(quint32 kind, quint32 object)
{
    QMap<QString, QString> result;
    if (Names *names = findIn(m_kinds, kind)) {
        for (auto &[name, values] : *names) {
            const auto found = values.find(object);
            if (found != values.end()) {
                result.insert(name, found->second);
                values.erase(found);
            }
        }
    }
    return result;
}

void CustomProperties::restoreValues(quint32 kind, quint32 object, const QMap<QString, QString> &values)
{
    // Checked in full first, so that a refusal leaves everything as it was.
    const Names *names = findIn(m_kinds, kind);
    size_t newNames = 0;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.value().isEmpty())
            continue;
        const Values *existing = names ? findIn(*names, it.key()) : nullptr;
        if (!existing)
            ++newNames;
        else if (!existing->contains(object) && existing->size() >= size_t(kMaxValuesPerName))
            throw std::length_error(kTooManyValues);
    }
    if (newNames > 0) {
        if (!names && m_kinds.size() >= size_t(kMaxKinds))
            throw std::length_error(kTooManyKinds);
        if ((names ? names->size() : 0) + newNames > size_t(kMaxNamesPerKind))
            throw std::length_error(kTooManyNames);
    }

    for (auto it = values.begin(); it != values.end(); ++it) {
        if (!it.value().isEmpty())
            m_kinds[kind][it.key()].try_emplace(object, it.value());
    }
}

void CustomProperties::copyValues(quint32 kind, quint32 from, quint32 to)
{
    Names *names = findIn(m_kinds, kind);
    if (!names || from == to)
        return;
    for (const auto &[name, values] : *names) {
        if (values.contains(from) && !values.contains(to) && values.size() >= size_t(kMaxValuesPerName))
            throw std::length_error(kTooManyValues);
    }
    for (auto &[name, values] : *names) {
        const auto source = values.find(from);
        if (source != values.end())
            values.try_emplace(to, source->second);
    }
}

void CustomProperties::load(InStream &stream)
{
    // Every count is at most 16 bits wide and each entry reads bytes, so a
    // damaged count fails on the stream's end rather than spin or allocate.
    const bool wideValueCount = stream.version() >= kVersionWideValueCount;
    quint8 kindCount = 0;
    stream >> kindCount;
    for (quint8 k = 0; k < kindCount; ++k) {
        quint32 kind = 0;
        quint8 nameCount = 0;
        stream >> kind >> nameCount;
        Names &names = m_kinds[kind];
        for (quint8 n = 0; n < nameCount; ++n) {
            QString name;
            stream >> name;
            quint16 valueCount = 0;
            if (wideValueCount) {
                stream >> valueCount;
            } else {
                quint8 narrow = 0;
                stream >> narrow;
                valueCount = narrow;
            }
            Values &values = names[name];
            for (quint32 v = 0; v < valueCount; ++v) {
                quint32 object = 0;
                QString text;
                stream >> object >> text;
                if (text.isEmpty())
                    values.erase(object);
                else
                    values[object] = text;
            }
        }
    }
}

void CustomProperties::save(OutStream &stream) const
{
    if (m_kinds.size() > size_t(kMaxKinds))
        throw std::runtime_error(kTooManyKinds);
    for (const auto &[kind, names] : m_kinds) {
        if (names.size() > size_t(kMaxNamesPerKind))
            throw std::runtime_error(kTooManyNames);
        for (const auto &[name, values] : names) {
            if (values.size() > size_t(kMaxValuesPerName))
                throw std::runtime_error(kTooManyValues);
        }
    }

    stream << quint8(m_kinds.size());
    for (const auto &[kind, names] : m_kinds) {
        stream << kind << quint8(names.size());
        for (const auto &[name, values] : names) {
            stream << name << quint16(values.size());
            for (const auto &[object, text] : values)
                stream << object << text;
        }
    }
}

int CustomProperties::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> CustomProperties::clone() const
{
    auto copy = std::make_unique<CustomProperties>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
