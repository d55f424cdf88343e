#include "applications/common/appengine/HueComponentsTable.h"

HueComponentsTable::HueComponentsTable()
{
}

HueComponentsTable &HueComponentsTable::instance()
{
    static HueComponentsTable table;
    return table;
}

void HueComponentsTable::load(const QString &libraryFolder)
{
    m_folders.append(libraryFolder);
}
