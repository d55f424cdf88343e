#include "applications/lanterix/OutputLiveManager.h"

#include "applications/common/comms/NodeController.h"
#include "applications/lanterix/ProductNames.h"
#include "applications/lanterix/widgets/PatchCache.h"
#include "components/lx_engine/appengine/ControllerUsage.h"
#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/editor/Editor.h"
#include "components/lx_engine/editor/TanselSelectionManager.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/DeviceTypeCatalogue.h"
#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/playback/DmxOutputEvent.h"
#include "components/lx_engine/playback/OutputLive.h"
#include "components/lx_engine/programming/PixtureContainer.h"
#include "zephon_core/archive/ArrayChangeSignal.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/util/IdChangeSet.h"
#include "zephon_core/util/Preferences.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cstring>
#include <memory>

QAction *OutputLiveManager::outputLiveAction = nullptr;
QAction *OutputLiveManager::highlightAction = nullptr;
QAction *OutputLiveManager::patchHighlightAction = nullptr;

namespace {

constexpr quint32 kFixtureSelection = TanselSelectionManager::kFixtureKind;
constexpr quint32 kPixtureSelection = TanselSelectionManager::kPixtureKind;

QAction *makeSwitch(const QString &text, const char *icon, QObject *parent)
{
    auto *action = new QAction(QIcon(QString::fromLatin1(icon)), text, parent);
    action->setCheckable(true);
    action->setEnabled(false);
    return action;
}

} // namespace

OutputLiveManager::OutputLiveManager(NodeController &nodeController, Preferences &preferences, QObject *parent)
    : QObject(parent)
    , m_nodeController(nodeController)
    , m_rebuildTimer(new QTimer(this))
    , m_resendTimer(new QTimer(this))
    , m_prompt([this](Prompt prompt) { return askDefault(prompt); })
{
    m_rebuildTimer->setInterval(kTimerInterval);
    m_rebuildTimer->setSingleShot(true);
    connect(m_rebuildTimer, &QTimer::timeout, this, &OutputLiveManager::rebuildHighlight);
    m_resendTimer->setInterval(kTimerInterval);
    connect(m_resendTimer, &QTimer::timeout, this, &OutputLiveManager::sendHighlight);

    outputLiveAction = makeSwitch(tr("Output Live"), "qlby:/icons/output_live.svg", this);
    highlightAction = makeSwitch(tr("Highlight"), "qlby:/icons/highlight.svg", this);
    patchHighlightAction = makeSwitch(tr("Highlight"), "qlby:/icons/highlight.svg", this);
    connect(outputLiveAction, &QAction::toggled, this, [this](bool on) {
        setOutputLive(on);
        Editor::instance()->reload();
    });
    connect(highlightAction, &QAction::toggled, this, &OutputLiveManager::setHighlight);
    connect(patchHighlightAction, &QAction::toggled, this, &OutputLiveManager::setPatchHighlight);

    m_highlightMode = preferences.value(kHighlightModePreference).toInt();
    connect(&preferences, &Preferences::valueChanged, this, &OutputLiveManager::highlightModeChanged);
}

OutputLiveManager::~OutputLiveManager()
{
    if (m_outputLive && OutputLive::listener() == &m_nodeController)
        OutputLive::setListener(nullptr);
    outputLiveAction = nullptr;
    highlightAction = nullptr;
    patchHighlightAction = nullptr;
}

void OutputLiveManager::setOutputLiveControlAction(QAction *action)
{
    m_outputLiveControlAction = action;
    if (action)
        action->setEnabled(!m_outputLive);
}

void OutputLiveManager::setPromptHandler(PromptHandler handler)
{
    m_prompt = std::move(handler);
}

void OutputLiveManager::highlightModeChanged(uint index, const QVariant &value)
{
    if (index == kHighlightModePreference)
        m_highlightMode = value.toInt();
}

void OutputLiveManager::activateProject()
{
    const auto refresh = [this] { refreshControllers(); };
    m_nodeConnections = {
        connect(&m_nodeController, &NodeController::nodeFound, this, refresh),
        connect(&m_nodeController, &NodeController::nodeLost, this, refresh),
        connect(&m_nodeController, &NodeController::nodeConfigChanged, this, refresh),
        connect(&m_nodeController, &NodeController::nodeAuthenticated, this, refresh),
        connect(&m_nodeController, &NodeController::nodeUnauthenticated, this, refresh),
    };
    refreshControllers();
}

void OutputLiveManager::deactivateProject()
{
    for (const QMetaObject::Connection &connection : m_nodeConnections)
        disconnect(connection);
    m_nodeConnections.clear();
    for (QAction *action : {outputLiveAction, highlightAction, patchHighlightAction}) {
        action->setChecked(false);
        action->setEnabled(false);
    }
    m_controllerCount = 0;
    m_authenticatedCount = 0;
}

void OutputLiveManager::setActionsEnabled(bool enabled)
{
    for (QAction *action : {outputLiveAction, highlightAction, patchHighlightAction})
        action->setEnabled(enabled);
}

void OutputLiveManager::uncheckAll()
{
    for (QAction *action : {outputLiveAction, highlightAction, patchHighlightAction})
        action->setChecked(false);
}

void OutputLiveManager::uncheckSilently(QAction *action)
{
    const bool blocked = action->blockSignals(true);
    action->setChecked(false);
    action->blockSignals(blocked);
}

void OutputLiveManager::refreshControllers()
{
    m_controllerCount = 0;
    m_authenticatedCount = 0;
    const NodeController::NodeTable nodes = m_nodeController.nodeInfos();
    if (nodes.empty()) {
        uncheckAll();
        setActionsEnabled(false);
        return;
    }

    bool anyOnline = false;
    if (Archive::databaseExists()) {
        const QUuid projectUuid = Archive::databaseUuid();
        const quint32 slots = Archive::arraySlotCount(Controller::kArrayId);
        for (quint32 id = 0; id < slots; ++id) {
            const auto controller = Archive::getObject<Controller>(Archive::ObjectId(id));
            if (!controller)
                continue;
            const QString serial = controller->serialNumber(0);
            if (serial.isEmpty() || !isControllerType(controller->controllerType()))
                continue;
            ++m_controllerCount;
            const NodeKey key(controller->controllerType(), serial);
            const auto node = nodes.find(key);
            if (node == nodes.end() || node->second.projectUuid != projectUuid)
                continue;
            anyOnline = true;
            if (m_nodeController.isAuthenticated(key))
                ++m_authenticatedCount;
        }
    }
    if (!anyOnline)
        uncheckAll();
    setActionsEnabled(anyOnline);
}

void OutputLiveManager::universesChanged(const Archive::ArrayChangeSignal &changes)
{
    for (const Archive::ArrayObjectChange &change : changes.changes())
        m_universes.erase(quint32(change.objectId));
}

void OutputLiveManager::selectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected)
{
    const auto touches = [](const IdChangeSet &set) {
        return set.contains(kFixtureSelection) || set.contains(kPixtureSelection);
    };
    if ((touches(deselected) || touches(selected)) && !m_rebuildTimer->isActive())
        m_rebuildTimer->start();
}

void OutputLiveManager::patchChanged()
{
    if (m_highlight && !m_rebuildTimer->isActive())
        m_rebuildTimer->start();
}

bool OutputLiveManager::askDefault(Prompt prompt)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(tr("Output Live"));
    box.setIconPixmap(QIcon(QStringLiteral("qlby:/icons/locked.svg")).pixmap(32, 32));
    const QString product = QString::fromLatin1(kProductName);
    if (prompt == Prompt::NoneAuthenticated) {
        box.setText(tr("All controllers require authentication before they can output from %1.").arg(product));
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return false;
    }
    box.setText(tr("Some controllers require authentication before they can output from %1.\n"
                   "Do you want to output to controllers that are already authenticated?")
                    .arg(product));
    QPushButton *output = box.addButton(tr("Output Live"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == output;
}

bool OutputLiveManager::confirmAuthentication()
{
    if (m_authenticatedCount == 0) {
        m_prompt(Prompt::NoneAuthenticated);
        return false;
    }
    if (m_authenticatedCount == m_controllerCount)
        return true;
    return m_prompt(Prompt::SomeAuthenticated);
}

void OutputLiveManager::setOutputLive(bool on)
{
    if (on == m_outputLive)
        return;
    if (on && !confirmAuthentication()) {
        uncheckSilently(outputLiveAction);
        return;
    }
    m_outputLive = on;
    if (on) {
        highlightAction->setChecked(false);
        patchHighlightAction->setChecked(false);
        OutputLive::setListener(&m_nodeController);
    } else {
        OutputLive::setListener(nullptr);
        m_nodeController.releaseLiveOutput();
    }
    if (m_outputLiveControlAction)
        m_outputLiveControlAction->setEnabled(!on);
}

void OutputLiveManager::setHighlight(bool on)
{
    if (on == m_highlight)
        return;
    if (on && !confirmAuthentication()) {
        uncheckSilently(highlightAction);
        return;
    }
    m_highlight = on;
    if (on) {
        outputLiveAction->setChecked(false);
        patchHighlightAction->setChecked(false);
        rebuildHighlight();
        if (!m_resendTimer->isActive())
            m_resendTimer->start();
    } else {
        m_resendTimer->stop();
        sendAll(m_universes, kBlank);
        m_universes.clear();
        m_nodeController.releaseLiveOutput();
    }
}

void OutputLiveManager::setPatchHighlight(bool on)
{
    if (on == m_patchHighlight)
        return;
    if (on && !confirmAuthentication()) {
        uncheckSilently(patchHighlightAction);
        return;
    }
    m_patchHighlight = on;
    if (on) {
        outputLiveAction->setChecked(false);
        highlightAction->setChecked(false);
    } else {
        m_nodeController.releaseLiveOutput();
    }
    Q_EMIT patchHighlightToggled(on);
}

void OutputLiveManager::rebuildHighlight()
{
    if (!m_highlight)
        return;
    UniverseMap old = std::move(m_universes);
    m_universes.clear();

    const auto spansOf = [](const std::vector<PatchRecordContainer::Entry> &records) {
        std::vector<PatchSpan> spans;
        for (const PatchRecordContainer::Entry &record : records) {
            if (!record.excludedFromOutput)
                spans.push_back({record.universe, record.patchGroup, record.firstChannel});
        }
        return spans;
    };

    TanselSelectionManager &selection = *TanselSelectionManager::instance();
    const BitVector &fixtures = selection.selection(kFixtureSelection);
    for (auto bit = fixtures.find_first(); bit != BitVector::npos; bit = fixtures.find_next(bit)) {
        const auto records = PatchCache::instance().findPatchByFixture(qint32(bit));
        if (records.empty())
            continue;
        const auto fixture = Archive::getObject<Fixture>(Archive::ObjectId(bit));
        if (!fixture || fixture->typeKey().kind() != 1)
            continue;
        addFixtureHighlight(fixture->fixtureModelId(), spansOf(records), old);
    }

    const Archive::ObjectId containerId = selection.currentPixtureContainer();
    const auto container = containerId == Archive::kNoObject
                               ? Archive::ConstObjectPtr<PixtureContainer>()
                               : Archive::getObject<PixtureContainer>(containerId);
    if (container) {
        const BitVector &pixtures = selection.selection(kPixtureSelection);
        const quint32 containerByte = std::min<quint32>(quint32(containerId), 255u);
        for (auto bit = pixtures.find_first(); bit != BitVector::npos; bit = pixtures.find_next(bit)) {
            const quint32 pixture = bit >= 0xFFFFFFu ? 0xFFFFFFu : quint32(bit);
            const auto records = PatchCache::instance().findPatchByFixturePart(pixture << 8 | containerByte);
            if (records.empty() || !container->slots().isUsed(quint32(bit)))
                continue;
            addFixtureHighlight(container->slots().at(quint32(bit)).fixtureModel(), spansOf(records), old);
        }
    }

    sendHighlight();
    sendAll(old, kBlank);
}

void OutputLiveManager::addFixtureHighlight(qint32 modelId, const std::vector<PatchSpan> &spans, UniverseMap &old)
{
    const auto model = modelId < 0 ? Archive::ConstObjectPtr<FixtureModel>()
                                   : Archive::getObject<FixtureModel>(Archive::ObjectId(modelId));
    for (const PatchSpan &span : spans) {
        old.erase(span.universe);
        UniverseHighlight *entry = universeHighlight(span.universe);
        if (!entry || !model)
            continue;
        const int channelCount = int(entry->channels.size());
        const int first = span.firstChannel;
        if (first >= channelCount)
            continue;
        const int group = int(span.patchGroup); // all ones: every group
        const int room = channelCount - first;
        const int modeChannels = model->writeChannelValues(
            group, 0, reinterpret_cast<quint8 *>(entry->highlightLevels.data()) + first, room, true);
        model->writeChannelValues(group, 0, reinterpret_cast<quint8 *>(entry->idleLevels.data()) + first, room,
                                  false);
        // The mode may be longer than what is left of the universe.
        const int marked = std::min(modeChannels, room);
        for (int channel = first; channel < first + marked; ++channel)
            entry->channels.set(std::size_t(channel));
    }
}

OutputLiveManager::UniverseHighlight *OutputLiveManager::universeHighlight(quint32 universeId)
{
    const auto found = m_universes.find(universeId);
    if (found != m_universes.end())
        return &found->second;
    const auto universe = Archive::getObject<Universe>(Archive::ObjectId(universeId));
    if (!universe)
        return nullptr;
    const int capacity = universe->address().channelCapacity();
    UniverseHighlight &entry = m_universes[universeId];
    entry.controller = universe->controllerId();
    entry.highlightLevels = QByteArray(capacity, '\0');
    entry.idleLevels = QByteArray(capacity, '\0');
    entry.channels = BitVector(std::size_t(capacity));
    return &entry;
}

qint32 OutputLiveManager::controllerUniverse(qint32 controller)
{
    if (!Archive::databaseExists())
        return -1;
    const auto usage = UsageTracker::record<ControllerUsage>(UsageTracker::View::Committed);
    if (!usage)
        return -1;
    const auto &carriers = usage->proxyIndex.byFirst();
    const auto found = carriers.find(controller);
    return found == carriers.end() ? -1 : qint32(found->second);
}

void OutputLiveManager::sendUniverse(quint32 universeId, const UniverseHighlight &entry, int kind)
{
    const auto universe = Archive::getObject<Universe>(Archive::ObjectId(universeId));
    if (!universe)
        return;
    const quint16 protocol = universe->kind();
    const int channelCount = int(entry.channels.size());
    const int chunks = (channelCount + kChunkChannels - 1) / kChunkChannels;
    const QByteArray &levels = kind == kIdleLevels ? entry.idleLevels : entry.highlightLevels;
    const int dataOffset = LiveOutputRecord::kindDataOffset(protocol);
    const int dataLength = LiveOutputRecord::kindDataLength(protocol);

    qint32 controller = entry.controller;
    bool carried = false;
    if (protocol == LiveOutputRecord::kControllerDmxPortKind) {
        const qint32 carrier = controllerUniverse(entry.controller);
        if (carrier != -1) {
            controller = carrier;
            carried = true;
        }
    }

    for (int chunk = 0; chunk < chunks; ++chunk) {
        auto record = std::make_unique<LiveOutputRecord>();
        OutputLive::initialiseRecord(*record, protocol, false);
        OutputLive::addressRecord(*record, Archive::ObjectId(universeId), chunk);
        if (kind != kBlank) {
            const int start = chunk * kChunkChannels;
            const int count = std::min({kChunkChannels, dataLength, channelCount - start});
            std::memcpy(record->bytes.data() + dataOffset, levels.constData() + start, std::size_t(count));
            for (int channel = 0; channel < std::min(kChunkChannels, channelCount - start); ++channel) {
                if (entry.channels.test(std::size_t(start + channel)))
                    record->setMaskBit(channel, true);
            }
        }
        if (carried)
            record->setWord(LiveOutputRecord::kAddressOffset, 1);
        QCoreApplication::postEvent(&m_nodeController,
                                    new OutputLive::DmxOutputEvent(controller, std::move(record)));
    }
}

void OutputLiveManager::sendAll(const UniverseMap &map, int kind)
{
    for (const auto &[universeId, entry] : map)
        sendUniverse(universeId, entry, kind);
}

void OutputLiveManager::sendHighlight()
{
    if (m_highlightMode == kFlashing)
        m_flashPhase = m_flashPhase == kHighlightLevels ? kIdleLevels : kHighlightLevels;
    else
        m_flashPhase = kHighlightLevels;
    sendAll(m_universes, m_flashPhase);
}
