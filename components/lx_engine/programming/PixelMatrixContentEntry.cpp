#include "components/lx_engine/programming/PixelMatrixContentEntry.h"

#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{PixelMatrixContentEntry::kRecordTag, "PixmatFixtureInfo"};

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kFixedPointOne = 65536.0f;

// origin + offset, held within int: positions read from damaged files may lie
// anywhere.
int offsetCell(int origin, float offset)
{
    const double sum = double(origin) + double(offset);
    return int(std::clamp(sum, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}
} // namespace

PixelMatrixContentEntry::PixelMatrixContentEntry(qint32 fixture, qint32 element, const QPoint &position,
                                                 qint16 rotation)
    : m_fixture(fixture), m_element(element), m_position(position), m_rotation(rotation)
{
}

void PixelMatrixContentEntry::setPosition(const QPoint &position)
{
    m_position = position;
    m_isStale = true;
}

void PixelMatrixContentEntry::setRotation(qint16 rotation)
{
    m_rotation = rotation;
    m_isStale = true;
}

const std::vector<QPoint> &PixelMatrixContentEntry::cells(Archive::DatabaseId databaseId) const
{
    if (m_isStale)
        computeCells(databaseId);
    return m_cells;
}

QRect PixelMatrixContentEntry::bounds(Archive::DatabaseId databaseId) const
{
    const std::vector<QPoint> &covered = cells(databaseId);
    if (covered.empty())
        return QRect();
    int minX = covered.front().x(), maxX = minX;
    int minY = covered.front().y(), maxY = minY;
    for (const QPoint &cell : covered) {
        minX = std::min(minX, cell.x());
        maxX = std::max(maxX, cell.x());
        minY = std::min(minY, cell.y());
        maxY = std::max(maxY, cell.y());
    }
    return QRect(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

void PixelMatrixContentEntry::computeCells(Archive::DatabaseId databaseId) const
{
    m_cells.clear();
    if (!isWholeFixture()) {
        m_cells.push_back(m_position);
    } else if (m_fixture >= 0) {
        const auto fixture = Archive::getObjectInContext<Fixture>(Archive::ObjectId(m_fixture), databaseId);
        if (fixture && fixture->fixtureModelId() >= 0) {
            const auto model =
                Archive::getObjectInContext<FixtureModel>(Archive::ObjectId(fixture->fixtureModelId()), databaseId);
            if (model) {
                const FixtureModelSpec &spec = model->spec();
                m_cells = mapElementsToCells(spec.geometryExtent(), quint16(m_rotation), m_position, spec.geometry);
            }
        }
    }
    m_isStale = false;
}

void PixelMatrixContentEntry::load(InStream &stream)
{
    stream >> m_fixture >> m_element >> m_position >> m_rotation;
    m_cells.clear();
    m_isStale = true;
}

void PixelMatrixContentEntry::save(OutStream &stream) const
{
    stream << m_fixture << m_element << m_position << m_rotation;
}

std::vector<QPoint> mapElementsToCells(const QSizeF &modelSize, quint16 rotation, const QPoint &origin,
                                       const std::vector<QPoint> &elementPositions)
{
    const int r = rotation;
    const int f = (r + 315) % 360;
    const int h = (r + 225) % 360;
    const float t = f % 180 < 90 ? 1.0f : -std::tan(float(r) * kDegreesToRadians);
    const float sf = f < 180 ? 1.0f : -1.0f;
    const float u = h % 180 < 90 ? 1.0f : -std::tan(float(r - 90) * kDegreesToRadians);
    const float sh = h < 180 ? 1.0f : -1.0f;
    float o = sf * t;
    float m = sh * u;
    if (r % 45 == 0) {
        o = std::round(o);
        m = std::round(m);
    }

    const float width = float(modelSize.width());
    const float height = float(modelSize.height());
    const float halfWidth = width / 2.0f;
    const float halfHeight = height / 2.0f;

    std::vector<QPoint> cells;
    cells.reserve(elementPositions.size());
    for (const QPoint &position : elementPositions) {
        const float x = float(position.x()) / kFixedPointOne + 0.5f - halfWidth;
        const float y = float(position.y()) / kFixedPointOne + 0.5f - halfHeight;
        // std::round rounds halves away from zero.
        const float cellX = std::round(-m * x + halfWidth - o * y - 0.49f);
        const float cellY = std::round(-m * y + halfHeight + o * x - 0.49f);
        cells.emplace_back(offsetCell(origin.x(), cellX), offsetCell(origin.y(), cellY));
    }
    return cells;
}
