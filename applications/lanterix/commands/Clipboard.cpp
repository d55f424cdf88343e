#include "applications/lanterix/commands/Clipboard.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace {
// Every drag-and-drop and clipboard type of this program starts so.
constexpr QLatin1StringView kMimePrefix{"application/x-com-quelbycontrols-"};
} // namespace

Clipboard::Clipboard(TanselAppEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
}

Clipboard::~Clipboard() = default;

void Clipboard::activateProject()
{
    m_session = QUuid::createUuid();
    QObject::disconnect(m_systemClipboardConnection);
    if (QClipboard *system = QGuiApplication::clipboard())
        m_systemClipboardConnection =
            connect(system, &QClipboard::dataChanged, this, &Clipboard::readSystemClipboard);
    readSystemClipboard();
}

void Clipboard::deactivateProject()
{
    QObject::disconnect(m_systemClipboardConnection);
    m_systemClipboardConnection = {};
    m_session = QUuid();
    m_hasProjectData = false;
}

void Clipboard::readSystemClipboard()
{
    m_hasProjectData = false;
    const QClipboard *system = QGuiApplication::clipboard();
    const QMimeData *data = system ? system->mimeData() : nullptr;
    if (!data)
        return;
    const QStringList formats = data->formats();
    for (const QString &format : formats) {
        if (format.startsWith(kMimePrefix)) {
            m_hasProjectData = true;
            return;
        }
    }
}

void Clipboard::selectionChanged(const IdChangeSet &, const IdChangeSet &)
{
    ++m_selectionChangesHeard;
}
