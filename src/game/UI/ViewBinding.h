#pragma once
// Binding of a view's fields to the objects of its layout by object name: the first object of
// that name below the view's own object (depth first). Views list such fields once, as Named
// fields (platform/core/Fields.h), and bind them with platform::BindFields; BindByName serves
// code that looks one object up by hand. A required field that the layout lacks stays null and
// writes one log line naming the view's object and the name.
#include "platform/core/Fields.h"

namespace game {

using platform::BindByName;
using platform::FindByName;

}  // namespace game
