#include "components/lx_engine/programming/PixelMatrix.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{PixelMatrix::kTypeCode, "PixelMatrix", &Archive::factoryOf<PixelMatrix>};
} // namespace

void PixelMatrix::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void PixelMatrix::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int PixelMatrix::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PixelMatrix::clone() const
{
    auto copy = std::make_unique<PixelMatrix>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
