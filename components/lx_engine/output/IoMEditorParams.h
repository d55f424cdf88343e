#pragma once

// The parameter records of the IO-module property editors, one per editor
// kind: what a module package declares for a drop-down list, a whole-number
// or decimal spin box, an IP address, a toggle, a line of text, a
// multiple-choice list and a multi-line text. The property editor template
// (IoMPropertyEditorTemplate) holds one of them behind its kind byte.
//
// Each record's save() writes its fields in stored order and load() reads the
// form of the stream's format version; a field an older version lacks keeps
// the value the record had, so loads start from a new record. sameSettings()
// is the comparison the IO-module editor uses to tell whether a module's
// declared properties changed; it leaves out the fields each record names.
//
// Thread: plain values; that of their owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <vector>

class InStream;
class OutStream;

// One entry of a drop-down list: the text shown (and used as the item's
// name) and the value the property takes.
struct LX_ENGINE_EXPORT IoMDropdownItem
{
    QString text;
    QVariant value;

    friend bool operator==(const IoMDropdownItem &, const IoMDropdownItem &) = default;
};

// "dropdown" (kind 0).
struct LX_ENGINE_EXPORT IoMDropdownParams
{
    std::vector<IoMDropdownItem> items;
    qint32 defaultIndex = -1; // 0-based; negative for no preselected item

    // Items as a counted sequence (quint32 count, then text and value per
    // item), then the default index. Older forms: versions 133 to 274 a
    // "list" of "pair" elements in stored order; before 133 a "map" of text to
    // value, which gives the items in ascending text order.
    void save(OutStream &stream) const;
    void load(InStream &stream);
    // Same items in the same order and the same default index.
    bool sameSettings(const IoMDropdownParams &other) const;
};

// "spinbox" (kind 1).
struct LX_ENGINE_EXPORT IoMSpinboxParams
{
    qint32 min = 0;
    qint32 max = 255;
    qint32 step = 1;
    QString suffix;
    qint32 defaultValue = 0;
    QString specialValueText; // stored from version 169
    quint8 base = 10;         // stored from version 463

    void save(OutStream &stream) const;
    void load(InStream &stream);
    // Every field but the base.
    bool sameSettings(const IoMSpinboxParams &other) const;
};

// "doubleSpinbox" (kind 2).
struct LX_ENGINE_EXPORT IoMDoubleSpinboxParams
{
    double min = 0.0;
    double max = 1.0;
    double step = 0.1;
    QString suffix;
    qint32 decimals = 2;
    QString specialValueText; // stored from version 169
    double defaultValue = 0.0; // stored from version 532

    void save(OutStream &stream) const;
    void load(InStream &stream);
    // Every field but the default; a NaN limit or step is never equal.
    bool sameSettings(const IoMDoubleSpinboxParams &other) const;
};

// "ipAddress" (kind 3).
struct LX_ENGINE_EXPORT IoMIpAddressParams
{
    QString defaultValue;

    void save(OutStream &stream) const;
    void load(InStream &stream);
    bool sameSettings(const IoMIpAddressParams &other) const;
};

// "toggle" (kind 4).
struct LX_ENGINE_EXPORT IoMToggleParams
{
    bool defaultValue = false;

    void save(OutStream &stream) const;
    void load(InStream &stream);
    bool sameSettings(const IoMToggleParams &other) const;
};

// "lineEdit" (kind 5).
struct LX_ENGINE_EXPORT IoMLineEditParams
{
    QString placeholder;
    QString validator;
    QString defaultValue;

    void save(OutStream &stream) const;
    void load(InStream &stream);
    bool sameSettings(const IoMLineEditParams &other) const;
};

// "multidropdown" (kind 11).
struct LX_ENGINE_EXPORT IoMMultipleDropdownParams
{
    std::vector<IoMDropdownItem> items;
    BitVector defaults; // one bit per item, set when preselected
    QString placeholder;
    bool allowAny = false;

    // Items always as the counted sequence; then the selection, placeholder
    // and allow-any flag.
    void save(OutStream &stream) const;
    void load(InStream &stream);
    // Same items, a selection of the same width and bits, same placeholder
    // and flag.
    bool sameSettings(const IoMMultipleDropdownParams &other) const;
};

// "multiLineEdit" (kind 12).
struct LX_ENGINE_EXPORT IoMMultipleLineEditParams
{
    QString placeholder;
    QString validator;
    QString defaultValue;
    quint8 linesBeforeScrollBar = 5;

    void save(OutStream &stream) const;
    void load(InStream &stream);
    bool sameSettings(const IoMMultipleLineEditParams &other) const;
};

// A drop-down item is stored as its text then its value, with no element
// around it (it only ever appears inside counted sequences and pairs).
template <>
struct Archive::ValueCodec<IoMDropdownItem, void>
{
    static void write(OutStream &stream, const IoMDropdownItem &item) { stream << item.text << item.value; }
    static void read(InStream &stream, IoMDropdownItem &item) { stream >> item.text >> item.value; }
};
