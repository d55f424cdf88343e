#include "applications/lanterix/models/RecentFixtureLibraryModel.h"

RecentFixtureLibraryModel::RecentFixtureLibraryModel(FixtureLibrary *fixtureLibrary, QObject *parent)
    : QAbstractListModel(parent)
    , m_fixtureLibrary(fixtureLibrary)
{
}

RecentFixtureLibraryModel::~RecentFixtureLibraryModel() = default;

void RecentFixtureLibraryModel::reload()
{
}

void RecentFixtureLibraryModel::save()
{
}

int RecentFixtureLibraryModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant RecentFixtureLibraryModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
