#include "components/lx_engine/programming/ConcatenatingMessageHandler.h"

void ConcatenatingMessageHandler::message(const QString &text)
{
    m_texts.append(text);
}
