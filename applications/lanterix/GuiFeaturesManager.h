#pragma once

// Which optional parts of the user interface are available for the open
// project. The stored choice per feature (GuiFeatures, array 0 object 2) is
// combined with what the project needs, as counted by the usage tracker's
// GUI-feature record (GuiFeatureUsage, usage object 10), into three answers
// per feature:
//   enabled  - the feature is available: its state is Enabled, or it is
//              referenced, or its state is Auto and project content implies it;
//   required - it is referenced (only while enabled, which a reference makes it);
//   disabled - its stored state is Disabled (a feature may be enabled and
//              disabled at once: a referenced one the user switched off).
// Queries are single bit tests, cheap enough for painting and filtering.
//
// Listeners (see GuiFeatureListener) register a callback and are told, in
// ascending id order and synchronously inside every update, the set of
// features whose answers changed; an update that changes nothing still calls
// them with an empty set. Listener ids come from a pool that starts with 32
// free ids and grows by 32 up to 65,535 ids; when it cannot grow, a
// registration gets no id and its callback is never called.
//
// Lifecycle: made empty by the application engine before a project is open;
// activateProject fills the answers (listeners are told of every answer that
// became set), the change operations recompute them, deactivateProject clears
// them silently. Listeners must have gone before the manager is destroyed.
//
// Thread: GUI only (the change operations run on the committing GUI thread).
// Ownership: a QObject child of its parent; callbacks are held by value.

#include "applications/lanterix/LanterixGlobal.h"
#include "components/lx_engine/programming/GuiFeatures.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QObject>

#include <bitset>
#include <functional>
#include <map>
#include <optional>

namespace Archive {
class ObjectChangeSignal;
}

// Bit i stands for feature i.
using GuiFeatureSet = std::bitset<GuiFeatures::kFeatureCount>;

class LANTERIX_EXPORT GuiFeaturesManager : public QObject
{
    Q_OBJECT

public:
    using ListenerId = quint16;
    // Called with the set of features whose answers changed (possibly empty).
    using Callback = std::function<void(const GuiFeatureSet &changed)>;

    // Bound on the number of listener ids (ids 0 to 65534).
    static constexpr quint32 kListenerIdLimit = 65535;
    // The pool's first size and its growth step.
    static constexpr quint32 kListenerIdStep = 32;

    explicit GuiFeaturesManager(QObject *parent = nullptr);
    ~GuiFeaturesManager() override;

    // False for a feature outside 0 to 51.
    bool isFeatureEnabled(qint32 feature) const;
    bool isFeatureDisabled(qint32 feature) const;
    bool isFeatureRequired(qint32 feature) const;

    // Reads the committed GuiFeatures object of the current database (array
    // 0, object 2) and updates from it; nothing when there is none.
    void activateProject();
    // Clears every answer; listeners are not told.
    void deactivateProject();
    // The change of the GuiFeatures object: updates from the new object when
    // it differs from the old one (a removed object changes nothing).
    void guiFeaturesChanged(const Archive::ObjectChangeSignal &change);
    // The change of the usage tracker's GUI-feature record: when the record
    // differs from the old one, updates from the current GuiFeatures object.
    void featureUsageChanged(const Archive::ObjectChangeSignal &change);
    // Recomputes every answer from `features` and the current database's
    // GUI-feature usage, then calls every listener with what changed.
    void updateStates(const GuiFeatures &features);

    // Registers `callback` under the lowest free id; none when every id up to
    // the limit is in use (the callback is then never called).
    std::optional<ListenerId> addListener(Callback callback);
    // Frees the id for reuse; an id that is not registered changes nothing.
    // Safe inside a callback (a removed listener is not called again).
    void removeListener(ListenerId id);

private:
    GuiFeatureSet m_enabled;
    GuiFeatureSet m_required;
    GuiFeatureSet m_disabled;
    std::map<ListenerId, Callback> m_listeners;
    // Set = free.
    BitVector m_freeIds;
};
