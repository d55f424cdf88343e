#include "components/lx_engine/programming/BackgroundElement.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <tuple>

namespace {
const Archive::TypeRegistration s_registration{BackgroundElement::kTypeCode, "BackgroundElement",
                                               &Archive::factoryOf<BackgroundElement>};
} // namespace

QRectF BackgroundElement::extent(const QSizeF &imageSize, bool isCanvas) const
{
    const QSizeF cropped = m_crop.isNull() ? imageSize : m_crop.size();
    const double scale = isCanvas ? 1.0 : m_scale;
    return QRectF(m_position, cropped * scale);
}

void BackgroundElement::load(InStream &stream)
{
    qint8 fitMode = 0;
    stream >> m_resource >> m_path >> m_scale >> m_position >> m_crop >> fitMode;
    m_fitMode = quint8(fitMode);
}

void BackgroundElement::save(OutStream &stream) const
{
    stream << m_resource << m_path << m_scale << m_position << m_crop << qint8(m_fitMode);
}

int BackgroundElement::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> BackgroundElement::clone() const
{
    auto copy = std::make_unique<BackgroundElement>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const BackgroundElement &a, const BackgroundElement &b)
{
    return std::tie(a.m_resource, a.m_path, a.m_scale, a.m_position, a.m_crop, a.m_fitMode)
        == std::tie(b.m_resource, b.m_path, b.m_scale, b.m_position, b.m_crop, b.m_fitMode);
}
