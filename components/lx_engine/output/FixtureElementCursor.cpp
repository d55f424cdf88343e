#include "components/lx_engine/output/FixtureElementCursor.h"

#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureElement.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "zephon_core/archive/ObjectAccess.h"

FixtureElementCursor::FixtureElementCursor(Archive::DatabaseId databaseId) : m_databaseId(databaseId) {}

bool FixtureElementCursor::seek(quint32 elementId)
{
    m_element = Archive::getObject<FixtureElement>(elementId, m_databaseId);
    const qint32 fixtureId = m_element ? m_element->fixtureId() : -1;
    if (fixtureId == m_fixtureId)
        return false;

    m_fixtureId = fixtureId;
    m_fixture = fixtureId < 0 ? Archive::ConstObjectPtr<Fixture>()
                              : Archive::getObjectInContext<Fixture>(Archive::ObjectId(fixtureId), m_databaseId);
    m_model = !m_fixture || m_fixture->fixtureModelId() < 0
                  ? Archive::ConstObjectPtr<FixtureModel>()
                  : Archive::getObjectInContext<FixtureModel>(Archive::ObjectId(m_fixture->fixtureModelId()),
                                                              m_databaseId);
    return true;
}

const FixtureElement *FixtureElementCursor::fixtureElement() const
{
    return m_element.get();
}

const Fixture *FixtureElementCursor::fixture() const
{
    return m_fixture.get();
}

const FixtureModel *FixtureElementCursor::model() const
{
    return m_model.get();
}

const FixtureModelElement *FixtureElementCursor::element() const
{
    if (!m_element || !m_model)
        return nullptr;
    const auto &elements = m_model->elements();
    const std::size_t index = m_element->modelElementIndex();
    return index < elements.size() ? &elements[index] : nullptr;
}
