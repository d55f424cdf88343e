// The fixture-element cursor: which seeks change the fixture, what it holds
// after each, and that the fixture is read as the open edit sees it.

#include "components/lx_engine/output/FixtureElementCursor.h"
#include "components/lx_engine/output/FixtureModelElement.h"
#include "components/lx_engine/tests/output/FixtureTestDatabase.h"

namespace {

FixtureModel modelOf(std::initializer_list<const char *> elementNames)
{
    FixtureModel model;
    for (const char *name : elementNames) {
        FixtureModelElement element;
        element.name = QString::fromUtf8(name);
        model.addElement(element);
    }
    return model;
}

class FixtureElementCursorTest : public FixtureDatabase
{
protected:
    FixtureElementCursorTest()
    {
        const quint32 modelA = add(modelOf({"a0", "a1"}));
        const quint32 modelB = add(modelOf({"b0"}));
        m_fixtureA = bound(modelA, QStringLiteral("A"));
        m_fixtureB = bound(modelB, QStringLiteral("B"));
        m_unbound = add(Fixture());
        const auto a = get<Fixture>(m_fixtureA);
        m_a0 = a->elementIds().at(0);
        m_a1 = a->elementIds().at(1);
        m_b0 = get<Fixture>(m_fixtureB)->elementIds().at(0);
        m_orphan = ownedBy(30, 0);
        m_beyondModel = ownedBy(qint32(m_fixtureA), 2);
        m_ofUnbound = ownedBy(qint32(m_unbound), 0);
    }

    quint32 bound(quint32 modelId, const QString &name)
    {
        const quint32 id = add(Fixture());
        inTransaction([&] {
            auto fixture = Archive::editObject<Fixture>(id, m_db);
            fixture->setModel(qint32(modelId), m_db);
            fixture->setName(name);
        });
        return id;
    }

    quint32 ownedBy(qint32 fixtureId, quint16 index)
    {
        FixtureElement element;
        element.setOwner(fixtureId, index);
        return add(element);
    }

    quint32 m_fixtureA = 0, m_fixtureB = 0, m_unbound = 0;
    quint32 m_a0 = 0, m_a1 = 0, m_b0 = 0, m_orphan = 0, m_beyondModel = 0, m_ofUnbound = 0;
};

} // namespace

TEST_F(FixtureElementCursorTest, SeeksReportFixtureChanges)
{
    const qint32 a = qint32(m_fixtureA);
    const qint32 b = qint32(m_fixtureB);
    const struct
    {
        const char *name;
        quint32 element;
        bool changed;
        qint32 fixture;
        const char *fixtureName; // nullptr: no fixture
        bool hasModel;
        const char *modelElement; // nullptr: none
    } steps[] = {
        {"first element of A", m_a0, true, a, "A", true, "a0"},
        {"same fixture", m_a1, false, a, "A", true, "a1"},
        {"same fixture, index beyond its model", m_beyondModel, false, a, "A", true, nullptr},
        {"another fixture", m_b0, true, b, "B", true, "b0"},
        {"back to A", m_a1, true, a, "A", true, "a1"},
        {"missing element", 9999, true, -1, nullptr, false, nullptr},
        {"another missing element", 9998, false, -1, nullptr, false, nullptr},
        {"owner not stored", m_orphan, true, 30, nullptr, false, nullptr},
        {"owner without a model", m_ofUnbound, true, qint32(m_unbound), "", false, nullptr},
        {"B again", m_b0, true, b, "B", true, "b0"},
    };
    FixtureElementCursor cursor(m_db);
    EXPECT_EQ(cursor.fixtureId(), -1);
    EXPECT_EQ(cursor.element(), nullptr);
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(cursor.seek(step.element), step.changed);
        EXPECT_EQ(cursor.fixtureId(), step.fixture);
        ASSERT_EQ(cursor.fixture() != nullptr, step.fixtureName != nullptr);
        if (step.fixtureName)
            EXPECT_EQ(cursor.fixture()->name(), QString::fromUtf8(step.fixtureName));
        EXPECT_EQ(cursor.model() != nullptr, step.hasModel);
        EXPECT_EQ(cursor.fixtureElement() != nullptr, step.element < 9000);
        ASSERT_EQ(cursor.element() != nullptr, step.modelElement != nullptr);
        if (step.modelElement)
            EXPECT_EQ(cursor.element()->name, QString::fromUtf8(step.modelElement));
    }
}

// The fixture comes from the calling thread's open edit; the element is the
// committed one.
TEST_F(FixtureElementCursorTest, FixtureAsTheEditSeesItElementAsCommitted)
{
    Archive::Transaction transaction(m_db);
    Archive::editObject<Fixture>(m_fixtureA, m_db)->setName(QStringLiteral("renamed"));
    Archive::ObjectId pending = Archive::kAnyObject;
    auto element = Archive::ObjectPtr<FixtureElement>::make();
    element->setOwner(qint32(m_fixtureB), 0);
    Archive::createObject(FixtureElement::kArrayId, pending, element, m_db);

    FixtureElementCursor cursor(m_db);
    EXPECT_TRUE(cursor.seek(m_a0));
    ASSERT_NE(cursor.fixture(), nullptr);
    EXPECT_EQ(cursor.fixture()->name(), QStringLiteral("renamed"));

    EXPECT_TRUE(cursor.seek(pending));
    EXPECT_EQ(cursor.fixtureElement(), nullptr);
    EXPECT_EQ(cursor.fixtureId(), -1);
}
