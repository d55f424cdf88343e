#pragma once

// The three switches that send lighting from the program to the project's
// controllers, and the state behind them:
// - Output Live: the playback engine's live output goes to the node
//   controller (it is registered as the engine's live-output listener);
// - Highlight: the selected fixtures light up on the installation; the
//   manager builds, per universe that carries a selected fixture, highlight
//   and idle levels and a channel mask, and sends them as live-output
//   records every 500 ms, steadily or flashing;
// - Patch highlight: the patch sheet sends its own records; the manager owns
//   the switch only and announces it (patchHighlightToggled).
// The switches exclude each other, can only be switched on while at least
// one of the project's controllers is online with this project, and ask for
// confirmation when some counted controllers are not authenticated.
//
// Records go to the node controller as posted OutputLive::DmxOutputEvents,
// whether or not the live-output listener is set.
//
// Thread: GUI only. Ownership: the actions and timers are children of the
// manager; the node controller, the preferences and the "Output Live
// Control..." action are not owned and must outlive the manager. The actions
// are process-wide (static members) while the manager exists.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>

#include <functional>
#include <map>
#include <vector>

class IdChangeSet;
class NodeController;
class Preferences;
class QAction;
class QTimer;

namespace Archive {
class ArrayChangeSignal;
}


class LANTERIX_EXPORT OutputLiveManager : public QObject
{
    Q_OBJECT

public:
    // Preference indexes the manager reads.
    static constexpr quint32 kHighlightModePreference = 61;
    // HighlightMode values.
    static constexpr qint32 kStatic = 0;
    static constexpr qint32 kFlashing = 1;
    // Send kinds of sendUniverse, and the flash phases.
    static constexpr int kHighlightLevels = 0;
    static constexpr int kBlank = 1;
    static constexpr int kIdleLevels = 2;
    static constexpr int kTimerInterval = 500; // ms, rebuild and resend
    static constexpr int kChunkChannels = 512;

    // The two authentication questions.
    enum class Prompt {
        NoneAuthenticated, // an information box; the attempt ends
        SomeAuthenticated, // "Output Live" or Cancel
    };
    // Shows the prompt and answers whether to go on. The default asks with
    // message boxes over the active window; tests install their own.
    using PromptHandler = std::function<bool(Prompt)>;

    // Highlight data of one universe. All three have the universe kind's
    // channel capacity.
    struct UniverseHighlight
    {
        qint32 controller = -1;
        QByteArray highlightLevels;
        QByteArray idleLevels;
        BitVector channels;
    };
    using UniverseMap = std::map<quint32, UniverseHighlight>;

    // The actions, while a manager exists (null otherwise).
    static QAction *outputLiveAction;
    static QAction *highlightAction;
    static QAction *patchHighlightAction;

    // Reads the highlight mode from `preferences` and follows its changes.
    OutputLiveManager(NodeController &nodeController, Preferences &preferences, QObject *parent = nullptr);
    ~OutputLiveManager() override;

    // The main window's "Output Live Control..." action, enabled exactly
    // while Output Live is off (null: none).
    void setOutputLiveControlAction(QAction *action);
    void setPromptHandler(PromptHandler handler);

    void activateProject();
    void deactivateProject();
    // Recounts the project's controllers against the node table and enables
    // or disables the actions (unchecking them when none is online).
    void refreshControllers();
    // Every universe in the change set loses its highlight entry, without a
    // blank record.
    void universesChanged(const Archive::ArrayChangeSignal &changes);
    // Starts the rebuild timer (unless running) when fixtures (2) or pixtures
    // (98) changed.
    void selectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected);
    // The patch changed: with Highlight on, starts the rebuild timer unless
    // it runs.
    void patchChanged();

    // The toggled handlers of the three actions.
    void setOutputLive(bool on);
    void setHighlight(bool on);
    void setPatchHighlight(bool on);
    // The authentication prompt; true to go on.
    bool confirmAuthentication();

    // The rebuild timer's and resend timer's work.
    void rebuildHighlight();
    void sendHighlight();

    bool isOutputLive() const { return m_outputLive; }
    bool isHighlight() const { return m_highlight; }
    bool isPatchHighlight() const { return m_patchHighlight; }
    qint32 controllerCount() const { return m_controllerCount; }
    qint32 authenticatedCount() const { return m_authenticatedCount; }
    const UniverseMap &universes() const { return m_universes; }
    const QTimer &rebuildTimer() const { return *m_rebuildTimer; }
    const QTimer &resendTimer() const { return *m_resendTimer; }

Q_SIGNALS:
    void patchHighlightToggled(bool on);

private:
    struct PatchSpan
    {
        quint32 universe;
        quint32 patchGroup;
        quint16 firstChannel;
    };

    void highlightModeChanged(uint index, const QVariant &value);
    void setActionsEnabled(bool enabled);
    void uncheckAll();
    static void uncheckSilently(QAction *action);
    bool askDefault(Prompt prompt);
    // Adds one fixture of model `modelId` over its patch spans; `old` loses
    // every universe the spans touch.
    void addFixtureHighlight(qint32 modelId, const std::vector<PatchSpan> &spans, UniverseMap &old);
    // The universe's entry, made (with its capacity) when absent; null when
    // the universe does not exist.
    UniverseHighlight *universeHighlight(quint32 universeId);
    void sendUniverse(quint32 universeId, const UniverseHighlight &entry, int kind);
    void sendAll(const UniverseMap &map, int kind);
    // The controller that carries `controller`'s DMX-port output; -1 none.
    static qint32 controllerUniverse(qint32 controller);

    NodeController &m_nodeController;
    qint32 m_controllerCount = 0;
    qint32 m_authenticatedCount = 0;
    bool m_outputLive = false;
    bool m_highlight = false;
    QTimer *m_rebuildTimer;
    QTimer *m_resendTimer;
    UniverseMap m_universes;
    bool m_patchHighlight = false;
    qint32 m_flashPhase = kHighlightLevels;
    qint32 m_highlightMode = kStatic;
    QAction *m_outputLiveControlAction = nullptr;
    PromptHandler m_prompt;
    std::vector<QMetaObject::Connection> m_nodeConnections;
};
