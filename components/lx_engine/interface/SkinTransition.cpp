#include "components/lx_engine/interface/SkinTransition.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QMetaEnum>

#include <map>
#include <vector>

namespace {
const Archive::TypeRegistration s_registration{SkinTransition::kRecordTag, "SkinTransition"};

// The named easing values: 0 (Linear) to 40 (OutInBounce).
constexpr int kLastNamedEasing = QEasingCurve::OutInBounce;
static_assert(kLastNamedEasing == 40);

struct EasingNames
{
    std::vector<QString> byValue;
    std::map<QString, int> byName;

    EasingNames()
    {
        const QMetaEnum type = QMetaEnum::fromType<QEasingCurve::Type>();
        for (int value = 0; value <= kLastNamedEasing; ++value) {
            const QString name = QString::fromLatin1(type.valueToKey(value));
            byValue.push_back(name);
            byName.emplace(name, value);
        }
    }
};

const EasingNames &easingNames()
{
    static const EasingNames s_names;
    return s_names;
}
} // namespace

void SkinTransition::load(InStream &stream)
{
    qint32 storedDuration = 0;
    qint32 storedEasing = 0;
    stream >> storedDuration >> storedEasing;
    duration = storedDuration;
    easing = storedEasing;
}

void SkinTransition::save(OutStream &stream) const
{
    stream << qint32(duration) << qint32(easing);
}

QString easingCurveName(int easing)
{
    const EasingNames &names = easingNames();
    if (easing < 0 || easing > kLastNamedEasing)
        return QString();
    return names.byValue[std::size_t(easing)];
}

std::optional<int> easingCurveValue(const QString &name)
{
    const EasingNames &names = easingNames();
    const auto found = names.byName.find(name);
    if (found == names.byName.end())
        return std::nullopt;
    return found->second;
}
