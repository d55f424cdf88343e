#pragma once

// The process-wide registry of colour palettes: a flat item model with one
// row (one column) per registered palette, in registration order. Views
// reach a row's palette through paletteForIndex(); the model offers no
// data roles, no editing and no drag and drop.
//
// Thread: GUI. The single instance is made on first use by instance() and
// never destroyed. Palettes are not owned: a palette withdraws itself when it
// is destroyed, and its owner may withdraw it earlier.

#include "zephon_widgets/ZephonWidgetsGlobal.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QList>

class ColourPalette;

class ZEPHON_WIDGETS_EXPORT ColourPaletteModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    static ColourPaletteModel *instance();

    // Appends `palette` as the last row; a palette already registered (or
    // null) is ignored.
    void addPalette(ColourPalette *palette);
    // Removes the row of `palette`; nothing when it is not registered.
    void removePalette(ColourPalette *palette);
    // The palette of a valid index of this model while it is still
    // registered, else null.
    [[nodiscard]] ColourPalette *paletteForIndex(const QModelIndex &index) const;

    // One level only: rows have no children.
    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex &child) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    friend class ColourPalette;
    ColourPaletteModel() = default;
    // removePalette on the instance when one exists, without making it.
    static void withdrawFromExisting(ColourPalette *palette);

    QList<ColourPalette *> m_palettes;
};
