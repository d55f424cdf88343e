#pragma once

// A short list of recently used colours, most recent first, always exactly
// size() entries long (a new swatch holds three unset colours). One swatch
// at a time is the active swatch, the one the colour pickers show and add
// to. The swatch stores nothing itself: its owner fills it and persists it
// on swatchChanged().
//
// Thread: GUI. Owned by whoever made it; the active-swatch pointer does not
// own, and a swatch stops being active when it is destroyed.

#include "components/lx_engine/programming/RGBData.h"
#include "zephon_widgets/ZephonWidgetsGlobal.h"

#include <QtCore/QList>
#include <QtCore/QObject>

class ZEPHON_WIDGETS_EXPORT ColourSwatch : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultSize = 3;

    explicit ColourSwatch(QObject *parent = nullptr);
    // Deactivates the swatch (with activeSwatchChanged()) when it is active.
    ~ColourSwatch() override;

    // Puts `colour` at the front. When the front entry already equals it
    // (all six bytes) nothing happens; otherwise the first equal entry
    // further back is removed, the colour is inserted at the front, the list
    // is cut back to size() and swatchChanged() is emitted.
    void addColour(const RGBData &colour);
    // Cuts the list from the back or extends it at the back with unset
    // colours; emits swatchChanged() when the size differs. A negative size
    // counts as 0.
    void setSize(int size);

    [[nodiscard]] const QList<RGBData> &colours() const { return m_colours; }
    [[nodiscard]] int size() const { return m_size; }

    // Makes `swatch` (not null) the active swatch; when it was not active
    // already, it emits activeSwatchChanged().
    static void setActiveSwatch(ColourSwatch *swatch);
    // When `swatch` is the active swatch, there is none any more and
    // `swatch` emits activeSwatchChanged(); otherwise nothing.
    static void deactivate(ColourSwatch *swatch);
    // The active swatch, or null.
    [[nodiscard]] static ColourSwatch *activeSwatch();

Q_SIGNALS:
    void swatchChanged();
    // Emitted by a swatch when it becomes active or stops being active.
    void activeSwatchChanged();

private:
    int m_size = kDefaultSize;
    QList<RGBData> m_colours;
};
