// The undo framework over a real database: commands run in transactions,
// failures are reported once and never leave a half-done step on the stack.

#include "zephon_core/app/ArchiveCommand.h"
#include "zephon_core/app/CompoundCommand.h"
#include "zephon_core/app/UndoController.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtGui/QUndoStack>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

constexpr Archive::ArrayId kNotes = 7;

// A stored note: the smallest object a command can edit.
class FakeNote : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 62000;
    static constexpr Archive::ArrayId kArrayId = kNotes;

    int value = 0;

    int typeId() const override { return kTypeCode; }
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<FakeNote>(*this); }
};

const Archive::TypeRegistration s_noteType{FakeNote::kTypeCode, "FakeNote", &Archive::factoryOf<FakeNote>};

int noteValue(Archive::ObjectId id)
{
    const auto note = Archive::getObject<FakeNote>(id);
    return note ? note->value : -1;
}

// What the commands of one test did, in order.
std::vector<QString> g_events;

// Sets a note's value; `failOn` makes the chosen direction throw after editing.
class SetNoteCommand : public ArchiveCommand
{
public:
    enum Fail { Never, OnRedo, OnUndo, ForeignOnRedo, AfterCommit };

    SetNoteCommand(Archive::ObjectId id, int value, Fail fail = Never, QUndoCommand *parent = nullptr)
        : ArchiveCommand(QStringLiteral("Set Note %1").arg(value), parent)
        , m_id(id)
        , m_new(value)
        , m_fail(fail)
    {
    }

    bool prepare() override
    {
        m_old = noteValue(m_id);
        return true;
    }

    std::vector<qint32> lastRunSeenAfterEdit;

protected:
    // Takes over the new value of a later edit of the same note (merging).
    void adoptNewValue(const SetNoteCommand &later)
    {
        m_new = later.m_new;
        setText(later.text());
    }

protected:
    void doArchiveEdit() override
    {
        set(m_new);
        if (m_fail == OnRedo)
            throw Archive::archive_exception(Archive::archive_exception::kInternalError);
        if (m_fail == ForeignOnRedo)
            throw std::runtime_error("broken");
        g_events.push_back(QStringLiteral("redo %1").arg(m_new));
    }
    void undoArchiveEdit() override
    {
        set(m_old);
        if (m_fail == OnUndo)
            throw Archive::archive_exception(Archive::archive_exception::kInternalError);
        g_events.push_back(QStringLiteral("undo %1").arg(m_new));
    }
    void afterArchiveEdit() override
    {
        lastRunSeenAfterEdit.push_back(lastRun());
        if (m_fail == AfterCommit)
            throw std::runtime_error("after the commit");
    }
    void archiveEditFailed() override { g_events.push_back(QStringLiteral("failed %1").arg(m_new)); }
    void archiveEditFinished() override { g_events.push_back(QStringLiteral("finished %1").arg(m_new)); }

private:
    void set(int value)
    {
        auto note = Archive::editObject<FakeNote>(m_id);
        note->value = value;
    }

    Archive::ObjectId m_id;
    int m_old = 0;
    int m_new;
    Fail m_fail;
};

class RefusingCommand : public ArchiveCommand
{
public:
    RefusingCommand(bool skippable, QUndoCommand *parent = nullptr)
        : ArchiveCommand(QStringLiteral("Refuse"), parent)
        , m_skippable(skippable)
    {
    }
    bool prepare() override { return false; }
    bool isSkippable() const override { return m_skippable; }

protected:
    void doArchiveEdit() override { ADD_FAILURE() << "a refused command ran"; }
    void undoArchiveEdit() override { ADD_FAILURE() << "a refused command ran"; }

private:
    bool m_skippable;
};

// Three notes, each of value 0, in a fresh current database; the callbacks
// record what they were told.
class UndoFrameworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const Archive::ArrayInfo table[] = {{kNotes, Archive::ArrayInfo::kBinaryForm, QStringLiteral("note"), 100}};
        m_database = Archive::createDatabase(Archive::FormatInfo{}, table);
        Archive::setCurrentDatabase(m_database);
        Archive::Transaction transaction;
        for (int i = 0; i < 3; ++i) {
            Archive::ObjectId id = Archive::kAnyObject;
            auto note = Archive::ObjectPtr<FakeNote>::make();
            Archive::createObject(kNotes, id, note);
        }
        transaction.commit();

        ArchiveCommand::setProjectModifiedCallback([this] { ++m_modified; });
        ArchiveCommand::setEditErrorCallback([this](const QString &what, const Archive::archive_exception &) {
            m_errors.push_back(what);
        });
        ArchiveCommand::setUnknownEditErrorCallback([this](const QString &what) { m_errors.push_back(QStringLiteral("unknown: ") + what); });
        g_events.clear();
        UndoController::instance()->clear();
    }

    void TearDown() override
    {
        UndoController::instance()->clear();
        ArchiveCommand::setProjectModifiedCallback({});
        ArchiveCommand::setEditErrorCallback({});
        ArchiveCommand::setUnknownEditErrorCallback({});
        Archive::closeDatabase(m_database);
    }

    QUndoStack *stack() { return UndoController::instance()->stack(); }

    Archive::DatabaseId m_database = -1;
    int m_modified = 0;
    std::vector<QString> m_errors;
};

} // namespace

TEST_F(UndoFrameworkTest, PushRunsUndoAndRedoWithLastRunStates)
{
    ASSERT_TRUE(UndoController::push<SetNoteCommand>(0, 5));
    EXPECT_EQ(noteValue(0), 5);
    EXPECT_EQ(stack()->count(), 1);
    EXPECT_EQ(m_modified, 1);

    stack()->undo();
    EXPECT_EQ(noteValue(0), 0);
    stack()->redo();
    EXPECT_EQ(noteValue(0), 5);
    const auto *command = static_cast<const SetNoteCommand *>(stack()->command(0));
    // 0 during the first redo, 1 after it (seen by the undo), 2 after the undo.
    EXPECT_EQ(command->lastRunSeenAfterEdit, (std::vector<qint32>{0, 1, 2}));
    EXPECT_EQ(command->lastRun(), ArchiveCommand::RanRedo);
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(UndoFrameworkTest, RefusedCommandIsNeitherRunNorPushed)
{
    EXPECT_FALSE(UndoController::push<RefusingCommand>(false));
    EXPECT_EQ(stack()->count(), 0);
    EXPECT_EQ(m_modified, 0);
}

TEST_F(UndoFrameworkTest, FailedRedoIsReportedOnceRolledBackAndDropped)
{
    const struct { const char *name; SetNoteCommand::Fail fail; QString error; } rows[] = {
        {"database error", SetNoteCommand::OnRedo, QStringLiteral("Set Note 9 command")},
        {"other exception", SetNoteCommand::ForeignOnRedo, QStringLiteral("unknown: Set Note 9 command")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        m_errors.clear();
        g_events.clear();
        UndoController::push<SetNoteCommand>(1, 9, row.fail);
        EXPECT_EQ(noteValue(1), 0) << "the edit was rolled back";
        EXPECT_EQ(m_errors, std::vector<QString>{row.error});
        EXPECT_EQ(g_events, (std::vector<QString>{QStringLiteral("failed 9"), QStringLiteral("finished 9")}));
        EXPECT_EQ(stack()->count(), 0) << "a failed command must not stay as if done";
    }
    EXPECT_EQ(m_modified, 0);
}

TEST_F(UndoFrameworkTest, FailureAfterTheCommitIsReportedAndTheCommandStays)
{
    UndoController::push<SetNoteCommand>(1, 4, SetNoteCommand::AfterCommit);
    EXPECT_EQ(noteValue(1), 4);
    EXPECT_EQ(m_errors, std::vector<QString>{QStringLiteral("unknown: Set Note 4 command")});
    ASSERT_EQ(stack()->count(), 1);
    stack()->undo();
    EXPECT_EQ(noteValue(1), 0);
}

TEST_F(UndoFrameworkTest, FailedUndoLeavesTheEditAndDropsTheCommand)
{
    UndoController::push<SetNoteCommand>(2, 3, SetNoteCommand::OnUndo);
    stack()->undo();
    EXPECT_EQ(noteValue(2), 3) << "the failed undo was rolled back";
    EXPECT_EQ(stack()->count(), 0);
    EXPECT_FALSE(stack()->canRedo()) << "nothing may claim the edit was undone";
}

TEST_F(UndoFrameworkTest, StackKeepsTwentyCommands)
{
    for (int i = 1; i <= 21; ++i)
        UndoController::push<SetNoteCommand>(0, i);
    EXPECT_EQ(stack()->count(), UndoController::kUndoLimit);
    while (stack()->canUndo())
        stack()->undo();
    EXPECT_EQ(noteValue(0), 1) << "the oldest command was dropped";
}

namespace {

// Consecutive edits of one note merge into one undo step, as property edits do.
class MergingSetNoteCommand : public SetNoteCommand
{
public:
    MergingSetNoteCommand(Archive::ObjectId id, int value)
        : SetNoteCommand(id, value)
        , m_noteId(id)
    {
    }

    int id() const override { return 4242; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const MergingSetNoteCommand *>(other);
        if (next->m_noteId != m_noteId)
            return false;
        adoptNewValue(*next);
        return true;
    }

private:
    Archive::ObjectId m_noteId;
};

} // namespace

TEST_F(UndoFrameworkTest, ConsecutiveEditsOfOneNoteMergeIntoOneStep)
{
    UndoController::push<MergingSetNoteCommand>(0, 1);
    UndoController::push<MergingSetNoteCommand>(0, 2);
    UndoController::push<MergingSetNoteCommand>(0, 3);
    UndoController::push<MergingSetNoteCommand>(1, 9);
    EXPECT_EQ(stack()->count(), 2);
    EXPECT_EQ(noteValue(0), 3);

    stack()->undo();
    stack()->undo();
    EXPECT_EQ(noteValue(0), 0) << "one undo reverts the whole merged run";
    EXPECT_EQ(noteValue(1), 0);
    stack()->redo();
    EXPECT_EQ(noteValue(0), 3) << "the merged step redoes to the last value";
}

namespace {

class ThreeNotesCommand : public CompoundCommand
{
public:
    explicit ThreeNotesCommand(SetNoteCommand::Fail secondFails)
        : CompoundCommand(QStringLiteral("Set Notes"))
    {
        new SetNoteCommand(0, 10, SetNoteCommand::Never, this);
        new SetNoteCommand(1, 20, secondFails, this);
        new SetNoteCommand(2, 30, SetNoteCommand::Never, this);
    }
};

class PickyCompound : public CompoundCommand
{
public:
    PickyCompound(bool withNonSkippableRefusal)
        : CompoundCommand(QStringLiteral("Picky"))
    {
        new RefusingCommand(true, this);
        new SetNoteCommand(0, 7, SetNoteCommand::Never, this);
        if (withNonSkippableRefusal)
            new RefusingCommand(false, this);
    }
};

class AllSkippedCompound : public CompoundCommand
{
public:
    AllSkippedCompound()
        : CompoundCommand(QStringLiteral("Nothing"))
    {
        new RefusingCommand(true, this);
        new RefusingCommand(true, this);
    }
};

} // namespace

TEST_F(UndoFrameworkTest, CompoundRunsInOrderAndUndoesInReverse)
{
    UndoController::push<ThreeNotesCommand>(SetNoteCommand::Never);
    EXPECT_EQ((std::vector<int>{noteValue(0), noteValue(1), noteValue(2)}), (std::vector<int>{10, 20, 30}));
    stack()->undo();
    EXPECT_EQ((std::vector<int>{noteValue(0), noteValue(1), noteValue(2)}), (std::vector<int>{0, 0, 0}));
    const std::vector<QString> order{QStringLiteral("undo 30"), QStringLiteral("undo 20"), QStringLiteral("undo 10")};
    EXPECT_EQ(std::vector<QString>(g_events.end() - 6, g_events.end()),
              (std::vector<QString>{order[0], QStringLiteral("finished 30"), order[1], QStringLiteral("finished 20"),
                                    order[2], QStringLiteral("finished 10")}));
}

TEST_F(UndoFrameworkTest, FailingChildUndoesItsEarlierSiblingsAndTheStepIsDropped)
{
    UndoController::push<ThreeNotesCommand>(SetNoteCommand::OnRedo);
    EXPECT_EQ((std::vector<int>{noteValue(0), noteValue(1), noteValue(2)}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(m_errors, std::vector<QString>{QStringLiteral("Set Note 20 command")});
    EXPECT_EQ(stack()->count(), 0);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), QStringLiteral("redo 30")), 0)
        << "the third child must not run after the second failed";
}

TEST_F(UndoFrameworkTest, CompoundPrepareRules)
{
    EXPECT_FALSE(UndoController::push<AllSkippedCompound>());
    EXPECT_FALSE(UndoController::push<PickyCompound>(true));
    EXPECT_EQ(noteValue(0), 0);
    EXPECT_TRUE(UndoController::push<PickyCompound>(false));
    EXPECT_EQ(noteValue(0), 7);
}

TEST_F(UndoFrameworkTest, ActionsCarryShortcutsAndTooltips)
{
    QAction *undo = UndoController::instance()->undoAction();
    QAction *redo = UndoController::instance()->redoAction();
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    UndoController::push<SetNoteCommand>(0, 6);
    EXPECT_EQ(undo->toolTip(), QStringLiteral("Undo Set Note 6   ") + QKeySequence(Qt::CTRL | Qt::Key_Z).toString(QKeySequence::NativeText));
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
}
