#pragma once

// Stand-in: the editor of one font of the project (array 11), shown in the
// "Font Editor" dialog. It knows its font and re-reads it on refresh; the
// glyph table, the preview and the font's edit commands are not built.
//
// Thread: GUI. Ownership: a child of its dialog.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtWidgets/QWidget>

class QLabel;

class LANTERIX_EXPORT FontEditorWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FontEditorWidget(Archive::ObjectId fontNumber, QWidget *parent = nullptr);

    Archive::ObjectId fontNumber() const { return m_fontNumber; }

    // The project's fonts changed: shows the font as it now is.
    void refresh();

Q_SIGNALS:
    // After each refresh.
    void refreshed();

private:
    Archive::ObjectId m_fontNumber;
    QLabel *m_label;
};
