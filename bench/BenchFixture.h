#pragma once

// The fixture-sized object the storage benchmarks fill their databases with:
// a name, a few numbers, a UUID and a small byte array. Each benchmark is its
// own program, so the registration below is made once per program.

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>

inline constexpr Archive::ArrayId kBenchArray = 1;
inline constexpr quint32 kBenchObjects = 60000;

class BenchFixture : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 60200;
    static constexpr Archive::ArrayId kArrayId = kBenchArray;

    BenchFixture() = default;
    explicit BenchFixture(quint32 index)
        : m_name(QStringLiteral("Fixture %1").arg(index))
        , m_address(qint32(index % 512) + 1)
        , m_universe(qint32(index / 512))
        , m_mode(qint32(index % 7))
        , m_rotation(double(index % 360))
        , m_uuid(QUuid::createUuid())
        , m_data(16, char(index))
    {
    }

    void load(InStream &stream) override
    {
        stream >> m_name >> m_address >> m_universe >> m_mode >> m_rotation >> m_uuid >> m_data;
    }
    void save(OutStream &stream) const override
    {
        stream << m_name << m_address << m_universe << m_mode << m_rotation << m_uuid << m_data;
    }
    int typeId() const override { return kTypeCode; }
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<BenchFixture>(*this); }
    void setMode(qint32 mode) { m_mode = mode; }

private:
    QString m_name;
    qint32 m_address = 0;
    qint32 m_universe = 0;
    qint32 m_mode = 0;
    double m_rotation = 0;
    QUuid m_uuid;
    QByteArray m_data;
};

inline const Archive::TypeRegistration s_benchFixtureRegistration{BenchFixture::kTypeCode, "BenchFixture",
                                                                  &Archive::factoryOf<BenchFixture>};
