// The public-transport path file: any bytes as the file, loaded by name and
// played along a little, then parsed directly for a second section name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzRoot.h"
#include "GamePlugin/VPublicTransport_cl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > VPublicTransport_cl::kMaxFileBytes + 16) return 0;
    qmfuzz::WriteRootFiles(data, size, {"path.xml"});
    const std::string path = qmfuzz::FuzzRoot() + "/path.xml";
    VPublicTransport_cl follower;
    follower.SetPlayTime(3.0f);
    if (follower.Play(path.c_str(), "Path0")) {
        for (bool reverse : {false, true}) {
            follower.SetReverseDir(reverse);
            for (float t : {0.0f, 0.7f, 1.5f, 5.0f}) {
                follower.SetCurTime(t);
                (void)follower.GetCurLocation();
                (void)follower.GetCurYaw();
            }
        }
        follower.Tick(10.0f);
    }
    std::vector<hkvVec3> points;
    (void)VPublicTransport_cl::ParsePath(std::string(reinterpret_cast<const char*>(data), size), "B", points);
    return 0;
}
