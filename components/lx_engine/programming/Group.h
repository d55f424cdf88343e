#pragma once

// A group of fixtures (array 5): a named set of targets that programming,
// triggers, playback and the editors address together. Its content kind says
// what it is:
//   StaticList    the keys the user put in it
//   BuiltIn       one of the project's own groups 0 "All Groups", 1 "All
//                 Fixtures" and 2 "All Pixel Matrices"
//   FixtureModel  all fixtures of one fixture model (payload: the model key)
//   SpaceBound    a group bound to a space and optionally a pixel matrix
//                 (payload: SpaceContent); only it may hold kind-7 keys
// Exactly one payload exists, the one the kind selects. Every kind keeps an
// ordered key list; the object operations keep the lists of built-in and
// model groups, the user edits the others through canInsertKey.
//
// The colour is a two-way variant: index 0 a plain colour value, index 1 a
// colour tag number (-1 no tag).
//
// Stored form (current): element "UserObjectId" (441); int8 colour index;
// int32 colour value; int8 content kind; for FixtureModel the key's element
// (421), for SpaceBound element 712 (SpaceContent); element "vector" (6) of
// key elements (127). Older forms differ at versions 37, 300, 522, 686, 696,
// 712, 731 and 773; load() converts them all (see Group.cpp).
//
// Stored data is not trusted: a loaded list may name its own group, close a
// cycle through other groups or repeat keys. The walks over nested groups
// (containsGroup, collectFixtureElements) visit each group once, so they end
// on any data.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction. The lookups read the
// given database on the calling thread.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/FixtureModelKey.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "components/lx_engine/programming/GroupSpaceContent.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QString>

#include <algorithm>
#include <memory>
#include <variant>
#include <vector>

class LX_ENGINE_EXPORT Group : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 126;
    static constexpr Archive::ArrayId kArrayId = 5;

    enum class ContentKind : quint8 { StaticList = 0, BuiltIn = 1, FixtureModel = 2, SpaceBound = 3 };
    using SpaceContent = GroupSpaceContent;

    // The built-in groups.
    static constexpr quint32 kAllGroups = 0;
    static constexpr quint32 kAllFixtures = 1;
    static constexpr quint32 kAllPixelMatrices = 2;
    // Numbers that stand for pseudo-groups in keys and selectors; no group is
    // stored under them.
    static constexpr quint32 kAudioGroup = 65532;
    static constexpr quint32 kControllersGroup = 65533;
    static constexpr quint32 kScenesGroup = 65534;
    static constexpr quint32 kDaliGroup = 65535;

    // Colour variant indexes.
    static constexpr quint8 kColourValueIndex = 0;
    static constexpr quint8 kColourTagIndex = 1;
    static constexpr qint32 kNoColourTag = -1;

    // Format versions at which the stored form changed.
    static constexpr quint16 kKindSevenNumberVersion = 37; // kind-7 number in bytes 1-2
    static constexpr quint16 kUserObjectIdVersion = 300;
    static constexpr quint16 kColourTagByteVersion = 522;
    static constexpr quint16 kColourWordVersion = 686;
    static constexpr quint16 kContentKindVersion = 696;
    static constexpr quint16 kStoredBuiltInKindVersion = 712; // reserved numbers kept their stored kind
    static constexpr quint16 kSpacePixelMatrixVersion = GroupSpaceContent::kPixelMatrixVersion;
    static constexpr quint16 kColourVariantVersion = 773;

    // The text of the load failure for a colour index other than 0 or 1.
    static constexpr char kBadColourIndexText[] = "Unhandled colour variant index";

    const UserObjectId &identity() const { return m_identity; }
    void setIdentity(const UserObjectId &identity) { m_identity = identity; }
    qint32 number() const { return qint32(m_identity.number()); }
    void setNumber(qint32 number) { m_identity.setNumber(quint32(number)); }
    const QString &name() const { return m_identity.name(); }
    // Line feeds become spaces.
    void setName(const QString &name) { m_identity.setName(name); }

    quint8 colourIndex() const { return m_colourIndex; }
    qint32 colourValue() const { return m_colourValue; }
    // Index 0 with `value`.
    void setColourValue(qint32 value);
    // The tag number when the colour index is 1, else -1.
    int colourTag() const;
    // Index 1 with `tag`; -1 clears the tag.
    void setColourTag(int tag);

    ContentKind contentKind() const { return ContentKind(m_content.index()); }
    bool isUserGroup() const { return contentKind() == ContentKind::StaticList; }
    bool isBuiltIn() const { return contentKind() == ContentKind::BuiltIn; }
    bool isModelGroup() const { return contentKind() == ContentKind::FixtureModel; }
    bool isSpaceGroup() const { return contentKind() == ContentKind::SpaceBound; }

    // true: kind BuiltIn. false: a built-in group becomes a StaticList; other
    // kinds stay as they are.
    void setBuiltIn(bool builtIn);
    // Kind StaticList; the payload goes.
    void setStaticList();
    // Kind FixtureModel with `key`; answers the key.
    const FixtureModelKey &setFixtureModel(const FixtureModelKey &key);
    // Kind SpaceBound with `content`.
    void setSpaceContent(const SpaceContent &content);
    // The payload of a FixtureModel group; null for every other kind.
    const FixtureModelKey *dynamicContents() const { return std::get_if<FixtureModelKey>(&m_content); }
    // The payload of a SpaceBound group; null for every other kind.
    const SpaceContent *spaceContent() const { return std::get_if<SpaceContent>(&m_content); }
    // Space number of a SpaceBound group, -1 otherwise.
    qint32 space() const;
    // Pixel matrix number of a SpaceBound group, -1 otherwise.
    qint32 spacePixelMatrix() const;

    const std::vector<FixOrGroupKey> &keys() const { return m_keys; }
    // Compared as 8-byte values.
    bool contains(const FixOrGroupKey &key) const { return indexOfKey(key) >= 0; }
    // Position of the first copy of `key`; -1 when absent.
    int indexOfKey(const FixOrGroupKey &key) const;
    // Inserts `key` before `position`; -1, any other negative position, or a
    // position at or after the end appends. Checks nothing: the user's edits
    // ask canInsertKey first.
    void insertKey(const FixOrGroupKey &key, int position = -1);
    // Removes the first copy of `key` and answers its former position; -1
    // and the list unchanged when absent.
    int removeKey(const FixOrGroupKey &key);
    // Removes, in one pass, every key for which `predicate(key)` is true,
    // keeping the order of the rest.
    template <class Predicate>
    void removeKeysIf(Predicate predicate)
    {
        m_keys.erase(std::remove_if(m_keys.begin(), m_keys.end(), predicate), m_keys.end());
    }

    // Whether the user may add `key`: kinds 1, 2, 3 and 7 (7 only in a
    // SpaceBound group) that are not in the list yet; a group key neither
    // naming this group nor a group that already reaches it (which would
    // close a cycle). Group lookups see `databaseId` as the calling thread's
    // edit context sees it; missing groups contain nothing.
    bool canInsertKey(const FixOrGroupKey &key, Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;
    // Whether `group` reaches group `number` through its group keys, directly
    // or through nested groups (looked up in the edit context of
    // `databaseId`, depth first). Missing groups, and objects of another class,
    // contain nothing; each group is searched once.
    static bool containsGroup(const Group &group, int number,
                              Archive::DatabaseId databaseId = Archive::kCurrentDatabase);
    // Sets in `elements` the bit of every fixture element the keys reach in
    // the committed database: kinds 1 and 7 the elements of the fixture, kind
    // 2 the named element, kind 3 the expansion of that group. Other kinds,
    // missing fixtures and missing groups are skipped, and so are element
    // numbers beyond the set's size (the caller sizes it for the project's
    // largest element number). The content kind is not consulted.
    void collectFixtureElements(BitVector &elements, Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;

    // 0, 1, 2 and 65532 to 65535.
    static bool isReservedNumber(uint number);
    // The committed group `number` exists and is a FixtureModel group.
    static bool isModelGroupNumber(int number, Archive::DatabaseId databaseId = Archive::kCurrentDatabase);
    // The committed group `number` exists and is a SpaceBound group.
    static bool isSpaceGroupNumber(int number, Archive::DatabaseId databaseId = Archive::kCurrentDatabase);
    // False for reserved numbers and for an existing FixtureModel group; true
    // otherwise (a missing group included).
    static bool isEditableGroupNumber(uint number, Archive::DatabaseId databaseId = Archive::kCurrentDatabase);

    // Replaces every field, reading the stored form of the stream's version;
    // the object number being read comes from load-context value 0 (without
    // it no number counts as reserved). Throws std::runtime_error
    // kBadColourIndexText for a colour index other than 0 or 1, and the
    // stream's errors; the group is unchanged after a throw.
    void load(InStream &stream) override;
    // Always the current form.
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    struct StaticListContent
    {
        friend bool operator==(const StaticListContent &, const StaticListContent &) = default;
    };
    struct BuiltInContent
    {
        friend bool operator==(const BuiltInContent &, const BuiltInContent &) = default;
    };
    // The alternative's index is the content kind.
    using Content = std::variant<StaticListContent, BuiltInContent, FixtureModelKey, SpaceContent>;

    void readColour(InStream &stream);
    void readContent(InStream &stream);

    UserObjectId m_identity;
    quint8 m_colourIndex = kColourValueIndex;
    qint32 m_colourValue = 0;
    Content m_content;
    std::vector<FixOrGroupKey> m_keys;
};
