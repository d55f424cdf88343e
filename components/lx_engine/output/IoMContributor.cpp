#include "components/lx_engine/output/IoMContributor.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QByteArray>

namespace {
const Archive::TypeRegistration s_registration{IoMContributor::kRecordTag, "IoMContributor"};
} // namespace

void IoMContributor::save(OutStream &stream) const
{
    stream << name << email << url.toEncoded(QUrl::FullyEncoded);
}

void IoMContributor::load(InStream &stream)
{
    QByteArray encoded;
    stream >> name >> email >> encoded;
    url = QUrl::fromEncoded(encoded);
}
