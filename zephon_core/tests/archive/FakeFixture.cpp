#include "FakeFixture.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

std::atomic<int> FakeFixture::s_live{0};

namespace {
const Archive::TypeRegistration s_registration{FakeFixture::kTypeCode, "FakeFixture",
                                               &Archive::factoryOf<FakeFixture>};
} // namespace

FakeFixture::FakeFixture(QString name, qint32 number) : m_name(std::move(name)), m_number(number)
{
    ++s_live;
}

FakeFixture::FakeFixture(const FakeFixture &other)
    : Archive::ObjectBase(other), m_name(other.m_name), m_number(other.m_number)
{
    ++s_live;
}

FakeFixture::~FakeFixture()
{
    --s_live;
}

void FakeFixture::load(InStream &stream)
{
    stream >> m_name >> m_number;
}

void FakeFixture::save(OutStream &stream) const
{
    stream << m_name << m_number;
}

int FakeFixture::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> FakeFixture::clone() const
{
    return std::make_unique<FakeFixture>(*this);
}
