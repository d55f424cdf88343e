#include "zephon_widgets/colour/ColourPaletteModel.h"

#include "zephon_widgets/colour/ColourPalette.h"

namespace {
ColourPaletteModel *s_instance = nullptr;
} // namespace

ColourPaletteModel *ColourPaletteModel::instance()
{
    if (!s_instance)
        s_instance = new ColourPaletteModel;
    return s_instance;
}

void ColourPaletteModel::withdrawFromExisting(ColourPalette *palette)
{
    if (s_instance)
        s_instance->removePalette(palette);
}

void ColourPaletteModel::addPalette(ColourPalette *palette)
{
    if (!palette || m_palettes.contains(palette))
        return;
    const int row = int(m_palettes.size());
    beginInsertRows(QModelIndex(), row, row);
    m_palettes.append(palette);
    endInsertRows();
}

void ColourPaletteModel::removePalette(ColourPalette *palette)
{
    const int row = int(m_palettes.indexOf(palette));
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_palettes.removeAt(row);
    endRemoveRows();
}

ColourPalette *ColourPaletteModel::paletteForIndex(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    // An index kept past its palette's withdrawal must not hand out a
    // pointer the model no longer vouches for.
    auto *palette = static_cast<ColourPalette *>(index.internalPointer());
    return m_palettes.contains(palette) ? palette : nullptr;
}

int ColourPaletteModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_palettes.size());
}

int ColourPaletteModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QModelIndex ColourPaletteModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column, m_palettes.at(row));
}

QModelIndex ColourPaletteModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

QVariant ColourPaletteModel::data(const QModelIndex &, int) const
{
    return QVariant();
}
