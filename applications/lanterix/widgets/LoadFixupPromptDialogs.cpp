#include "applications/lanterix/widgets/LoadFixupPromptDialogs.h"

#include "applications/lanterix/widgets/MissingFontWidget.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

void LoadFixupPromptDialogs::showCritical(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

std::optional<LoadFixupPrompts::FontChoice> LoadFixupPromptDialogs::chooseMissingFont(const QString &fontDisplayName,
                                                                                      const QString &family)
{
    MissingFontWidget dialog(fontDisplayName, family, QApplication::activeWindow());
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FontChoice{dialog.chosenFamily(), dialog.replaceAll()};
}
