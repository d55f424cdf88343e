#include "components/lx_engine/programming/SharedConstantNames.h"

namespace SharedConstantNames {

const QStringList &opacityPathNames()
{
    static const QStringList names = {
        QStringLiteral("Constant"),      QStringLiteral("FadeOutLinear"), QStringLiteral("FadeInLinear"),
        QStringLiteral("FadeInOutLinear"), QStringLiteral("EaseOutQuad"), QStringLiteral("EaseInQuad"),
        QStringLiteral("EaseInOutQuad"), QStringLiteral("OscillateSine"),
    };
    return names;
}

QString opacityPathName(quint16 index)
{
    return index < kOpacityPathCount ? opacityPathNames().at(index) : QString();
}

quint16 opacityPathIndex(const QString &name, bool *ok)
{
    const qsizetype index = opacityPathNames().indexOf(name);
    if (ok)
        *ok = index >= 0;
    return index >= 0 ? quint16(index) : kNoOpacityPath;
}

QString defaultFontFamily()
{
    return QStringLiteral("DejaVu Sans");
}

} // namespace SharedConstantNames
