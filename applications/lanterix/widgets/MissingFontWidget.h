#pragma once

// The modal question asked while a project is opened and one of its
// touch-panel fonts names a family this computer does not have: "Font not
// found", with a choice of installed family, the box "Replace all %1 with
// %2" (the missing and the chosen family) and the buttons "Change font"
// (accept) and "Use current font" (reject).
//
// Thread: GUI. Ownership: a QObject child of `parent`; callers usually keep
// it on the stack around exec().

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QDialog>

class QCheckBox;
class QFontComboBox;
class QLabel;
class QPushButton;

class LANTERIX_EXPORT MissingFontWidget : public QDialog
{
    Q_OBJECT

public:
    // `fontDisplayName` names the project font, `family` its missing family.
    MissingFontWidget(const QString &fontDisplayName, const QString &family, QWidget *parent = nullptr);

    // After exec: the chosen family when accepted, a null string when the
    // user keeps the current font.
    QString chosenFamily() const;
    // After an accepted exec: the chosen family is meant for every font of
    // the missing family.
    bool replaceAll() const;

    QLabel *messageLabel() const { return m_message; }
    QFontComboBox *fontChoice() const { return m_fontChoice; }
    QCheckBox *replaceAllBox() const { return m_replaceAll; }
    QPushButton *changeFontButton() const { return m_changeFont; }
    QPushButton *useCurrentFontButton() const { return m_useCurrentFont; }

private:
    void updateReplaceAllText();

    QString m_family;
    QLabel *m_message = nullptr;
    QFontComboBox *m_fontChoice = nullptr;
    QCheckBox *m_replaceAll = nullptr;
    QPushButton *m_changeFont = nullptr;
    QPushButton *m_useCurrentFont = nullptr;
};
