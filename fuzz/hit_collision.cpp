// The hit-collision file reader: the input is the XML file a character's
// hit volumes are read from.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Engine/VRefCounter.h"
#include "FuzzRoot.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CMover.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    static const std::string path = qmfuzz::FuzzRoot() + "/HitCollision.xml";
    static CObjectMng* registry = new CObjectMng();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    VSmartPtr<CMover> mover(new CMover());
    if (registry->LoadHitCollision(mover.GetPtr(), path.c_str())) {
        for (const CMover::HitCollision& hit : mover->GetHitCollisions())
            if (hit.boneName.size() > size) __builtin_trap();
    }
    return 0;
}
