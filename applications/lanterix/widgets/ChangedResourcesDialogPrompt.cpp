#include "applications/lanterix/widgets/ChangedResourcesDialogPrompt.h"

#include "applications/lanterix/widgets/ChangedResourcesDialog.h"

#include <QtWidgets/QApplication>

ChangedResourcesPrompt::Answer ChangedResourcesDialogPrompt::ask(const Request &request)
{
    ChangedResourcesDialog dialog(QApplication::activeWindow());
    for (const ChangedResource &resource : request.resources)
        dialog.addResource(resource);
    for (const QUuid &identity : request.unticked)
        dialog.setResourceChecked(identity, false);
    dialog.setConfirmSources(request.confirmSources);
    dialog.setChoice(request.choice);
    Answer answer;
    answer.accepted = dialog.exec() == QDialog::Accepted;
    answer.choice = dialog.choice();
    answer.unticked = dialog.uncheckedResources();
    return answer;
}
