// Item loading and equipment display of the mover: what follows the load of
// a body mesh's animations.
#include "GameObject/CMoverEx.h"

void CMoverEx::OnMeshAnimationsLoaded() { RegisterStandardAnimations(); }
