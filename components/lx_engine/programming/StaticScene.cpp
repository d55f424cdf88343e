#include "components/lx_engine/programming/StaticScene.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{StaticScene::kTypeCode, "StaticScene",
                                               &Archive::factoryOf<StaticScene>};
} // namespace

void StaticScene::load(InStream &stream)
{
    stream >> m_name;
    stream.beginElement(Look::kTypeCode);
    m_look.load(stream);
    stream.endElement(Look::kTypeCode);
}

void StaticScene::save(OutStream &stream) const
{
    stream << m_name;
    stream.beginElement(Look::kTypeCode, true);
    m_look.save(stream);
    stream.endElement(Look::kTypeCode);
}

int StaticScene::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> StaticScene::clone() const
{
    auto copy = std::make_unique<StaticScene>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
