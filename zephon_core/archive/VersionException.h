#pragma once

// Thrown by a stream's open when the file was written by a newer format
// version than the reader accepts; caught where a project is opened.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/qglobal.h>

#include <stdexcept>

class ZEPHON_CORE_EXPORT version_exception : public std::runtime_error
{
public:
    version_exception(quint16 highestAccepted, quint16 found)
        : std::runtime_error("File version too new")
        , m_highestAccepted(highestAccepted)
        , m_found(found)
    {
    }

    quint16 highestAccepted() const { return m_highestAccepted; }
    quint16 found() const { return m_found; }

private:
    quint16 m_highestAccepted;
    quint16 m_found;
};
