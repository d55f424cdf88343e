#include "components/lx_engine/programming/YivPlayActionVisitor.h"

namespace Yiv {

PlayActionVisitor::~PlayActionVisitor() = default;

} // namespace Yiv
