#pragma once

// A shared handle to the ImageData of an older theme's image (value code
// 159): copies of the handle refer to one and the same ImageData. A new
// handle refers to a new empty ImageData, never to none.
//
// Stored form: the ImageData as element 158. Loading gives the handle a new
// ImageData; handles that shared the previous one keep it.
//
// Thread: a plain value; that of its owner. The ImageData it refers to is
// not locked: handles that share one are used on one thread.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/ImageData.h"

#include <memory>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT SharedImageData
{
public:
    static constexpr int kRecordTag = 159;

    // Never null.
    const std::shared_ptr<ImageData> &data() const { return m_data; }

    void load(InStream &stream);
    void save(OutStream &stream) const;

private:
    std::shared_ptr<ImageData> m_data = std::make_shared<ImageData>();
};
