// The per-account camera file: any bytes as the file, read for a few keys,
// then every stored pair written back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Camera/CExtendCameraData.h"
#include "FuzzRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 8192) return 0;
    qmfuzz::WriteRootFiles(data, size, {"camera.dat"});
    const std::string path = qmfuzz::FuzzRoot() + "/camera.dat";
    CExtendCameraData cameraData;
    cameraData.SetFilePath(path);
    (void)cameraData.Load({0, 1, 2, 3, 9, 100, 65535});
    for (std::uint16_t key : {0, 1, 2, 3, 9, 100, 65535}) {
        if (const auto* pair = cameraData.Find(key)) cameraData.Set(key, pair->distance + 0.5f, pair->extraHeight);
    }
    cameraData.Save();
    (void)CExtendCameraData::ParsePair(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
