#include "applications/lanterix/widgets/OutsideResourcesMessagePrompt.h"

#include <QtCore/QThread>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

QSet<QUuid> OutsideResourcesMessagePrompt::ask(const std::vector<File> &files)
{
    if (files.empty() || !qApp || QThread::currentThread() != qApp->thread())
        return {};

    QMessageBox box(QMessageBox::Warning, QApplication::translate("OutsideResourcesMessagePrompt", "Project Files"),
                    QApplication::translate("OutsideResourcesMessagePrompt",
                                            "This project names files outside it that saving would copy into the "
                                            "project file. Copy them only if you trust where the project came "
                                            "from:"),
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setInformativeText(listing(files));
    if (files.size() > size_t(kListedFiles))
        box.setDetailedText(listing(files, int(files.size())));
    QPushButton *copy = box.addButton(QApplication::translate("OutsideResourcesMessagePrompt", "Copy into Project"),
                                      QMessageBox::AcceptRole);
    QPushButton *leaveOut =
        box.addButton(QApplication::translate("OutsideResourcesMessagePrompt", "Leave Out"), QMessageBox::RejectRole);
    box.setDefaultButton(leaveOut);
    box.setEscapeButton(leaveOut);
    box.exec();

    QSet<QUuid> allowed;
    if (box.clickedButton() == copy) {
        for (const File &file : files)
            allowed.insert(file.identity);
    }
    return allowed;
}
