#pragma once

// The content of a group bound to a space (Group::SpaceContent): the number
// of the space (array 45) and, optionally, of a pixel matrix (array 8); -1
// stands for none in both.
//
// Stored form, inside the element kRecordTag (712, registered under the
// name "Group") that Archive::writeValue or the group opens: int32 space
// number, int32 pixel matrix number. Streams older than
// kPixelMatrixVersion hold the space number only; the pixel matrix is then
// -1.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT GroupSpaceContent
{
public:
    static constexpr int kRecordTag = 712;
    static constexpr quint16 kPixelMatrixVersion = 731;

    GroupSpaceContent() = default;
    GroupSpaceContent(qint32 spaceNumber, qint32 pixelMatrixNumber)
        : m_spaceNumber(spaceNumber), m_pixelMatrixNumber(pixelMatrixNumber)
    {
    }

    qint32 spaceNumber() const { return m_spaceNumber; }
    void setSpaceNumber(qint32 number) { m_spaceNumber = number; }
    qint32 pixelMatrixNumber() const { return m_pixelMatrixNumber; }
    void setPixelMatrixNumber(qint32 number) { m_pixelMatrixNumber = number; }

    // The fields inside the element; load reads by the stream's version and
    // passes stream errors on.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const GroupSpaceContent &, const GroupSpaceContent &) = default;

private:
    qint32 m_spaceNumber = -1;
    qint32 m_pixelMatrixNumber = -1;
};
