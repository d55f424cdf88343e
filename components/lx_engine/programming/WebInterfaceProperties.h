#pragma once

// The settings of the controllers' default web interface (array 0, object
// 6): whether commands typed on its command line go to a custom Lua parser
// script, and that script's source.
//
// Stored form (current): bool use Lua parser, text parser script. Older
// streams differ (see load): streams 8 to 368 start with the web-interface
// user accounts of that time, which are read and dropped; streams before 21
// have no bool; streams before 70 end with an unused byte array.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

class LX_ENGINE_EXPORT WebInterfaceProperties : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 177;
    static constexpr Archive::ArrayId kArrayId = 0;
    static constexpr Archive::ObjectId kObjectNumber = 6;

    // Stream versions at which the stored form changed.
    static constexpr quint16 kAccountsVersion = 8;           // accounts from here...
    static constexpr quint16 kBinaryCredentialsVersion = 17; // credentials a byte array from here
    static constexpr quint16 kUseLuaVersion = 21;            // the bool from here
    static constexpr quint16 kNoTrailingDataVersion = 70;    // no trailing byte array from here
    static constexpr quint16 kAccountMapVersion = 300;       // accounts as a map from here
    static constexpr quint16 kNoAccountsVersion = 369;       // ...up to here (exclusive)

    bool usesLuaParser() const { return m_useLuaParser; }
    void setUsesLuaParser(bool use) { m_useLuaParser = use; }
    const QString &parserScript() const { return m_parserScript; }
    void setParserScript(const QString &script) { m_parserScript = script; }

    // Reads every older form. When the dropped user accounts numbered at
    // least one, sets the web-user-accounts flag of the stream's legacy data
    // (none without a load context). Counts are bounded; stream errors pass
    // on.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    bool m_useLuaParser = false;
    QString m_parserScript;
};
