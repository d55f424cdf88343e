#include "zephon_core/util/EncryptedFile.h"

EncryptedFile::EncryptedFile(QIODevice *device)
    : m_device(device)
{
}

EncryptedFile::~EncryptedFile()
{
    // Only the base `finish` is reachable here, and it is empty.
    if (m_device && m_device->isOpen())
        m_device->close();
}

void EncryptedFile::resetState()
{
}

void EncryptedFile::finish()
{
}

bool EncryptedFile::openForReading()
{
    return openFor(QIODevice::ReadOnly);
}

bool EncryptedFile::openForWriting()
{
    return openFor(QIODevice::WriteOnly);
}

bool EncryptedFile::openFor(QIODevice::OpenModeFlag mode)
{
    if (!m_device || m_device->isOpen())
        return false;
    resetState();
    return m_device->open(mode);
}

bool EncryptedFile::isOpenFor(QIODevice::OpenModeFlag mode) const
{
    return m_device && m_device->isOpen() && (m_device->openMode() & mode);
}

QByteArray EncryptedFile::read(qint64 maxBytes)
{
    if (!isOpenFor(QIODevice::ReadOnly) || maxBytes <= 0)
        return {};
    // A random-access device knows what is left: never size a buffer beyond it.
    if (!m_device->isSequential())
        maxBytes = qMin(maxBytes, m_device->bytesAvailable());
    return decode(m_device->read(maxBytes));
}

QByteArray EncryptedFile::readAll()
{
    if (!isOpenFor(QIODevice::ReadOnly))
        return {};
    return decode(m_device->readAll());
}

qint64 EncryptedFile::write(QByteArrayView plain)
{
    if (!isOpenFor(QIODevice::WriteOnly))
        return -1;
    const QByteArray scrambled = encode(plain);
    return m_device->write(scrambled);
}

bool EncryptedFile::close()
{
    if (!m_device || !m_device->isOpen())
        return false;
    finish();
    m_device->close();
    return true;
}
