#include "components/lx_engine/programming/Gradient.h"

#include "components/lx_engine/programming/MinimalStandardGenerator.h"
#include "components/lx_engine/programming/RandomGradientColours.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"

#include <QtCore/QDataStream>

#include <algorithm>
#include <stdexcept>
#include <tuple>

struct Gradient::Data : public QSharedData
{
    QString name;
    std::set<GradientStop> stops;
};

namespace {

const QSharedDataPointer<Gradient::Data> &sharedNull()
{
    static const QSharedDataPointer<Gradient::Data> s_null(new Gradient::Data);
    return s_null;
}

auto colourBytes(const RGBData &c)
{
    return std::make_tuple(c.red, c.green, c.blue, c.alpha, c.temperature, c.mask);
}

void throwTooManyStops(quint32 count)
{
    throw std::runtime_error(QStringLiteral("Gradient stop count %1 exceeds the limit of %2; the stream is damaged")
                                 .arg(count)
                                 .arg(Gradient::kMaxStoredStops)
                                 .toStdString());
}

} // namespace

std::strong_ordering operator<=>(const GradientStop &a, const GradientStop &b)
{
    if (a.position < b.position)
        return std::strong_ordering::less;
    if (b.position < a.position)
        return std::strong_ordering::greater;
    return colourBytes(a.colour) <=> colourBytes(b.colour);
}

bool operator==(const GradientStop &a, const GradientStop &b)
{
    return a.position == b.position && a.colour == b.colour;
}

Gradient::Gradient() : m_d(sharedNull()) {}

Gradient::Gradient(const Gradient &other) = default;

Gradient &Gradient::operator=(const Gradient &other) = default;

Gradient::~Gradient() = default;

bool Gradient::isNull() const
{
    return m_d.constData() == sharedNull().constData();
}

const QString &Gradient::name() const
{
    return m_d->name;
}

void Gradient::setName(const QString &name)
{
    m_d->name = name; // the non-const access detaches
}

const std::set<GradientStop> &Gradient::stops() const
{
    return m_d->stops;
}

void Gradient::setStops(const std::set<GradientStop> &stops)
{
    m_d->stops = stops;
}

void Gradient::addStop(double position, const RGBData &colour)
{
    m_d->stops.insert(GradientStop{position, colour});
}

bool operator==(const Gradient &a, const Gradient &b)
{
    if (a.m_d.constData() == b.m_d.constData())
        return true;
    return a.m_d->name == b.m_d->name && a.m_d->stops == b.m_d->stops;
}

Gradient Gradient::randomGradient(const RandomGradientParameters &parameters)
{
    Gradient gradient;
    const int n = parameters.count;
    if (n <= 0)
        return gradient;
    const std::vector<RGBData> colours = randomGradientColours(parameters.firstColour, n, parameters.seed);
    MinimalStandardGenerator generator(parameters.seed);
    const double step = n == 1 ? 1.0 : 1.0 / double(n - 1);
    const double s = parameters.spread;
    std::set<GradientStop> stops;
    for (int i = 0; i < n; ++i) {
        const double u = generator.nextUnit();
        const double position = (u - 0.5) * s + ((double(i) * step - 0.5) * (1.0 - s) + 0.5);
        stops.insert(GradientStop{std::clamp(position, 0.0, 1.0), colours[size_t(i)]});
    }
    gradient.setStops(stops);
    return gradient;
}

quint32 Gradient::packColour(const RGBData &colour)
{
    return (quint32(colour.alpha) << 24) | (quint32(colour.red) << 16) | (quint32(colour.green) << 8)
           | quint32(colour.blue);
}

RGBData Gradient::unpackColour(quint32 packed)
{
    return RGBData{quint8(packed >> 16), quint8(packed >> 8), quint8(packed), quint8(packed >> 24), 128,
                   RGBData::kAllChannels};
}

void Gradient::load(InStream &stream)
{
    QString name;
    quint32 count = 0;
    stream >> name >> count;
    if (count > kMaxStoredStops)
        throwTooManyStops(count);
    std::set<GradientStop> stops;
    for (quint32 i = 0; i < count; ++i) {
        double position = 0.0;
        quint32 packed = 0;
        stream >> position >> packed;
        stops.insert(GradientStop{position, unpackColour(packed)});
    }
    if (!name.isNull())
        setName(name);
    if (count != 0)
        setStops(stops);
}

void Gradient::save(OutStream &stream) const
{
    stream << m_d->name << quint32(m_d->stops.size());
    for (const GradientStop &stop : m_d->stops)
        stream << stop.position << packColour(stop.colour);
}

QDataStream &operator<<(QDataStream &stream, const Gradient &gradient)
{
    stream << gradient.name() << quint32(gradient.stops().size());
    for (const GradientStop &stop : gradient.stops())
        stream << stop.position << Gradient::packColour(stop.colour);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, Gradient &gradient)
{
    QString name;
    quint32 count = 0;
    stream >> name >> count;
    if (stream.status() != QDataStream::Ok)
        return stream;
    if (count > Gradient::kMaxStoredStops) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    std::set<GradientStop> stops;
    for (quint32 i = 0; i < count; ++i) {
        double position = 0.0;
        quint32 packed = 0;
        stream >> position >> packed;
        if (stream.status() != QDataStream::Ok)
            return stream; // a cut-short stream changes nothing
        stops.insert(GradientStop{position, Gradient::unpackColour(packed)});
    }
    if (!name.isNull())
        gradient.setName(name);
    if (count != 0)
        gradient.setStops(stops);
    return stream;
}
