#pragma once

// For each fixture placed in a space, the space recorded for it and the
// number of the fixture's instances: the first instance enters the fixture
// with its space and count 1, later ones count up, removing one counts down
// and erases the entry instead of going below 1. Views by fixture and by
// space.
//
// A plain value that copies deeply; thread: that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

#include <map>
#include <set>
#include <utility>

namespace UsageTracker {

class LX_ENGINE_EXPORT FixtureSpaceTable
{
public:
    struct Entry
    {
        qint32 space = -1;
        qint32 instanceCount = 0;

        friend bool operator==(const Entry &, const Entry &) = default;
    };

    using FixtureView = std::map<qint32, Entry>;
    using SpaceView = std::set<std::pair<qint32, qint32>>; // (space, fixture)

    // One instance more of `fixture`; a fixture without an entry is entered
    // under `space`, one with an entry keeps its space.
    void addInstance(qint32 fixture, qint32 space);
    // One instance less; the entry goes at 0. Nothing for an absent fixture.
    void removeInstance(qint32 fixture);

    // -1 for a fixture without an entry.
    qint32 spaceOf(qint32 fixture) const;
    qint32 instanceCount(qint32 fixture) const;
    // The fixtures recorded in `space`, ascending.
    std::set<qint32> fixturesIn(qint32 space) const;

    const FixtureView &byFixture() const { return m_byFixture; }
    const SpaceView &bySpace() const { return m_bySpace; }
    bool empty() const { return m_byFixture.empty(); }

    friend bool operator==(const FixtureSpaceTable &a, const FixtureSpaceTable &b)
    {
        return a.m_byFixture == b.m_byFixture;
    }

private:
    FixtureView m_byFixture;
    SpaceView m_bySpace;
};

} // namespace UsageTracker
