#include "components/lx_engine/programming/CompactTime.h"

qint32 decodeCompactTime(quint16 code)
{
    if (code < 0x2000)
        return code;
    if (code < 0x4000)
        return 8190 + 10 * qint32(code & 0x1FFF);
    if (code < 0x8000)
        return 90090 + 100 * qint32(code & 0x3FFF);
    return 1728090 + 1000 * qint32(code & 0x7FFF);
}

quint16 encodeCompactTime(qint32 time)
{
    if (time < 0)
        return 0;
    if (time < 8192)
        return quint16(time);
    if (time < 90110)
        return quint16(0x2000 | (time - 8190) / 10);
    if (time < 1728490)
        return quint16(0x4000 | (time - 90090) / 100);
    if (time < 34496090)
        return quint16(0x8000 | (time - 1728090) / 1000);
    return 0xFFFF;
}
