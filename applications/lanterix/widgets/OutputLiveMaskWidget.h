#pragma once

// The editor of the live-output mask: which universes and fixtures take
// part when output goes live.
//
// Stand-in: it lacks the mask editor itself; it keeps the universe model it
// will list and shows a note.
//
// Thread: GUI. Ownership: the universe model is not owned and must outlive
// the widget.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QWidget>

class UniverseModel;

class LANTERIX_EXPORT OutputLiveMaskWidget : public QWidget
{
    Q_OBJECT

public:
    // `universes` may be null (no engine).
    explicit OutputLiveMaskWidget(UniverseModel *universes, QWidget *parent = nullptr);

    UniverseModel *universeModel() const { return m_universes; }
    // Reads the mask of the open project anew.
    void refresh();

private:
    UniverseModel *m_universes;
};
