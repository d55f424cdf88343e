#include "applications/lanterix/project/PixtureSlotEdit.h"

#include "applications/lanterix/project/PixtureChangeLog.h"
#include "applications/lanterix/project/PixtureEditScope.h"
#include "components/lx_engine/programming/Pixture.h"

#include <cmath>
#include <limits>

namespace {
constexpr double kFixedPointOne = 65536.0;
}

PixtureSlotEdit::PixtureSlotEdit(PixtureEditScope &scope, Pixture &record, quint32 slot)
    : m_record(&record), m_slot(slot), m_scope(&scope)
{
}

qint32 PixtureSlotEdit::toFixedPoint(double value)
{
    if (std::isnan(value))
        return 0;
    const double fixed = std::trunc(std::round(value * 100.0) / 100.0 * kFixedPointOne);
    constexpr double kLowest = double(std::numeric_limits<qint32>::min());
    constexpr double kHighest = double(std::numeric_limits<qint32>::max());
    if (fixed <= kLowest)
        return std::numeric_limits<qint32>::min();
    if (fixed >= kHighest)
        return std::numeric_limits<qint32>::max();
    return qint32(fixed);
}

void PixtureSlotEdit::setPosition(double x, double y)
{
    m_record->setX(toFixedPoint(x));
    m_record->setY(toFixedPoint(y));
    m_flags |= PixtureChangeLog::Geometry;
}

QPointF PixtureSlotEdit::position() const
{
    return {m_record->x() / kFixedPointOne, m_record->y() / kFixedPointOne};
}

void PixtureSlotEdit::setRotation(float degrees)
{
    m_record->setRotation(degrees);
    m_flags |= PixtureChangeLog::Geometry;
}

float PixtureSlotEdit::rotation() const
{
    return m_record->rotation();
}

void PixtureSlotEdit::setFixtureModel(qint16 model)
{
    m_scope->changeFixtureModel(*m_record, model);
    m_flags |= PixtureChangeLog::Geometry | PixtureChangeLog::FixtureModel;
}

qint16 PixtureSlotEdit::fixtureModel() const
{
    return m_record->fixtureModel();
}

void PixtureSlotEdit::setNumber(quint32 number)
{
    m_record->setNumber(number);
    m_flags |= PixtureChangeLog::Number;
}

quint32 PixtureSlotEdit::number() const
{
    return m_record->number();
}

void PixtureSlotEdit::setHighByte(quint8 value)
{
    m_record->setMaxIntensity(value);
}

quint8 PixtureSlotEdit::highByte() const
{
    return m_record->maxIntensity();
}
