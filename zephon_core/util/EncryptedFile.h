#pragma once

// EncryptedFile: reads and writes a Qt I/O device through a byte-stream
// scrambler, so that files the program ships or exports (IO-module packages,
// custom presets) are not plain text. The scrambler itself is supplied by a
// derived class (`BasicEncryptedFile` is the one in use).
//
// This is obfuscation, not encryption: the key is built into every copy of the
// program, so anyone with the program can read the data. Never use it to
// protect credentials or other secrets.
//
// Thread: one thread at a time. The device is borrowed, never owned; it may be
// destroyed first (the file then acts as closed). One object serves one use at
// a time: open for reading or for writing, never both on one device.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QIODevice>
#include <QtCore/QPointer>

class ZEPHON_CORE_EXPORT EncryptedFile
{
public:
    explicit EncryptedFile(QIODevice *device);
    // Closes the device when it is open. A derived class whose `finish` does
    // work must call `close` in its own destructor: the base cannot reach the
    // derived `finish` any more.
    virtual ~EncryptedFile();

    EncryptedFile(const EncryptedFile &) = delete;
    EncryptedFile &operator=(const EncryptedFile &) = delete;

    // Puts both scrambler states back to their starting values; run by each
    // open. Empty in the base.
    virtual void resetState();
    // Runs before the device is closed (to flush a pending block, say). Empty in
    // the base.
    virtual void finish();
    // Unscrambles bytes read from the device, carrying the read state on.
    virtual QByteArray decode(QByteArrayView scrambled) = 0;
    // Scrambles plain bytes to be written, carrying the write state on.
    virtual QByteArray encode(QByteArrayView plain) = 0;

    // Fail when there is no device or it is already open (the states are then
    // left untouched); otherwise reset the states and open the device read-only
    // (write-only) and return what the device's open returned.
    bool openForReading();
    bool openForWriting();

    // Up to `maxBytes` plain bytes; empty when not open for reading, at the end,
    // or for a negative count.
    QByteArray read(qint64 maxBytes);
    // All remaining plain bytes; empty when not open for reading.
    QByteArray readAll();
    // Scrambles and writes `plain`; returns the device's result (the bytes
    // written, or -1), and -1 when not open for writing.
    qint64 write(QByteArrayView plain);
    // false when the device is not open; otherwise `finish`, close, true.
    bool close();

    QIODevice *device() const { return m_device; }

protected:
    quint32 m_writeState = 0;
    quint32 m_readState = 0;

private:
    bool isOpenFor(QIODevice::OpenModeFlag mode) const;
    bool openFor(QIODevice::OpenModeFlag mode);

    QPointer<QIODevice> m_device;
};
