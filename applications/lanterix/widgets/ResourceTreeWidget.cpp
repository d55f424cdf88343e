#include "applications/lanterix/widgets/ResourceTreeWidget.h"

#include "components/lx_engine/programming/TanselProjectResourceManager.h"

ResourceTreeWidget::ResourceTreeWidget(QWidget *parent) : QTreeWidget(parent)
{
    setColumnCount(3);
    setHeaderLabels({tr("Name"), tr("Path"), tr("File extension")});
    connect(this, &QTreeWidget::itemClicked, this, [this] { Q_EMIT anItemWasChecked(); });
}

ResourceTreeWidget::~ResourceTreeWidget() = default;

void ResourceTreeWidget::addResource(const QString &name, const QString &path, const QString &fileExtension,
                                     quint16 kind, const QUuid &identity)
{
    auto found = m_kindItems.find(kind);
    if (found == m_kindItems.end()) {
        auto *kindItem =
            new QTreeWidgetItem(QStringList{TanselProjectResourceManager::kindText(kind), QString(), QString()});
        kindItem->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsAutoTristate);
        kindItem->setCheckState(0, Qt::PartiallyChecked);
        addTopLevelItem(kindItem);
        found = m_kindItems.emplace(kind, topLevelItemCount() - 1).first;
    }
    QTreeWidgetItem *kindItem = topLevelItem(found->second);
    auto *row = new QTreeWidgetItem(QStringList{name, path, fileExtension});
    row->setData(0, Qt::UserRole, identity.toString(QUuid::WithBraces));
    row->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    row->setCheckState(0, Qt::Checked);
    kindItem->addChild(row);
}

void ResourceTreeWidget::checkAll(Qt::CheckState state)
{
    if (state == Qt::PartiallyChecked)
        return;
    for (int kind = 0; kind < topLevelItemCount(); ++kind) {
        QTreeWidgetItem *kindItem = topLevelItem(kind);
        for (int row = 0; row < kindItem->childCount(); ++row)
            kindItem->child(row)->setCheckState(0, state);
    }
}

QList<QUuid> ResourceTreeWidget::identitiesWithState(Qt::CheckState state) const
{
    QList<QUuid> identities;
    for (int kind = 0; kind < topLevelItemCount(); ++kind) {
        const QTreeWidgetItem *kindItem = topLevelItem(kind);
        for (int row = 0; row < kindItem->childCount(); ++row) {
            const QTreeWidgetItem *item = kindItem->child(row);
            if (item->checkState(0) == state)
                identities.append(QUuid::fromString(item->data(0, Qt::UserRole).toString()));
        }
    }
    return identities;
}

QList<QUuid> ResourceTreeWidget::uncheckedIdentities() const
{
    return identitiesWithState(Qt::Unchecked);
}

QList<QUuid> ResourceTreeWidget::checkedIdentities() const
{
    return identitiesWithState(Qt::Checked);
}

void ResourceTreeWidget::setIdentityChecked(const QUuid &identity, bool checked)
{
    const QString text = identity.toString(QUuid::WithBraces);
    for (int kind = 0; kind < topLevelItemCount(); ++kind) {
        QTreeWidgetItem *kindItem = topLevelItem(kind);
        for (int row = 0; row < kindItem->childCount(); ++row) {
            QTreeWidgetItem *item = kindItem->child(row);
            if (item->data(0, Qt::UserRole).toString() == text)
                item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
        }
    }
}
