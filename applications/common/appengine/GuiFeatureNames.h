#pragma once

// The display names of the project's optional program features (GuiFeatures,
// array 0, object 2), as the features page, the load migrations' notices and
// the feature checks show them.
//
// Thread: any (translation reads the installed translators).

#include "applications/common/CommonGlobal.h"

#include <QtCore/QString>

// The translated name of GUI feature `feature` (translation context
// "GuiFeature"); "Unknown" for a number without a name of its own. Names that
// carry a product name (features 16, 25, 26, 35) take the short model name
// of that device type as sold by `brand` (DeviceTypeCatalogue).
QUELBY_COMMON_EXPORT QString guiFeatureName(int feature, int brand);
