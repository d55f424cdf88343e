#include "applications/lanterix/widgets/AddFixtureTool.h"

AddFixtureTool::AddFixtureTool(TanselAppEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
}

AddFixtureTool::~AddFixtureTool() = default;

void AddFixtureTool::refreshCustomProperties()
{
}

void AddFixtureTool::selectFixtureModel(qint32 model)
{
    m_fixtureModel = model;
}
