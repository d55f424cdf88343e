#pragma once

// The filtered list of the trigger action kinds, the built-in ones and those the project's IO
// modules offer.
//
// Stand-in: it lacks the kinds, the IO-module kinds and the feature filter; it never has rows.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QAbstractListModel>

class GuiFeaturesManager;
class IoModuleLibrary;

class LANTERIX_EXPORT TriggerActionTypeModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit TriggerActionTypeModel(IoModuleLibrary *ioModuleLibrary, GuiFeaturesManager *guiFeaturesManager, QObject *parent = nullptr);
    ~TriggerActionTypeModel() override;

    // Takes the kinds offered by the project's IO modules and filters again (project
    // activation).
    void refreshIoModuleKinds();

    // Drops the IO-module kinds and filters again (project deactivation).
    void dropIoModuleKinds();

    // No rows until the model is built.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    IoModuleLibrary *m_ioModuleLibrary = nullptr;
    GuiFeaturesManager *m_guiFeaturesManager = nullptr;
};
