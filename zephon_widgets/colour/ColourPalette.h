#pragma once

// An ordered list of colours that the user builds up and edits (the colour
// picker appends to it, the palette library reorders and removes). It
// stores nothing itself: its owner fills it and persists it on `changed`.
// While it lives it may be registered with ColourPaletteModel; it withdraws
// itself from the model when it is destroyed.
//
// Colours are the six-byte RGBData value shared with the project model (a
// plain value type; only its inline part is used here).
//
// Thread: GUI. Owned by whoever made it (its QObject parent or an owning
// pointer).

#include "components/lx_engine/programming/RGBData.h"
#include "zephon_widgets/ZephonWidgetsGlobal.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

class ZEPHON_WIDGETS_EXPORT ColourPalette : public QObject
{
    Q_OBJECT

public:
    explicit ColourPalette(QObject *parent = nullptr);
    ~ColourPalette() override;

    // Not used by the palette itself; owners may label it.
    [[nodiscard]] const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // The colour at `index`, or the unset colour (a default RGBData) when
    // `index` is not a valid position.
    [[nodiscard]] RGBData colour(int index) const;
    [[nodiscard]] int count() const { return int(m_colours.size()); }
    [[nodiscard]] const QList<RGBData> &colours() const { return m_colours; }

    // Appends and emits changed().
    void appendColour(const RGBData &colour);
    // Removes the colour at `index` and emits changed(); an index outside
    // 0 .. count() - 1 is ignored without a signal.
    void removeColour(int index);
    // Moves the colour at `from` so that it ends at `to`, the colours between
    // shifting one place towards `from`, and emits changed(). Nothing happens
    // when from == to or either is outside 0 .. count() - 1.
    void moveColour(int from, int to);

Q_SIGNALS:
    void changed();

private:
    QString m_name;
    QList<RGBData> m_colours;
};
