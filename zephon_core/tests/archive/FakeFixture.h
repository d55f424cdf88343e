#pragma once

// A small stored object for the database tests: a name and a number, its own
// type code far above the project's, stored in array 1. Counts its live
// instances so tests can see who keeps objects alive.

#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <atomic>

class FakeFixture : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 60000;
    static constexpr Archive::ArrayId kArrayId = 1;

    explicit FakeFixture(QString name = {}, qint32 number = 0);
    FakeFixture(const FakeFixture &other);
    FakeFixture &operator=(const FakeFixture &) = default;
    ~FakeFixture() override;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    qint32 number() const { return m_number; }
    void setNumber(qint32 number) { m_number = number; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    static int liveCount() { return s_live.load(); }

private:
    static std::atomic<int> s_live;

    QString m_name;
    qint32 m_number;
};
