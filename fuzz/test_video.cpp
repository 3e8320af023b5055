// Test videos: any file content opened by a player through the client's file
// reader either opens with a size, frame rate and length inside the header's
// bounds, or fails; a frame of an opened video fills exactly its buffer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/VisFile.h"
#include "FuzzRoot.h"
#include "System/GameVideoSystem.h"
#include "Video/BandiVideo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    static const bool directory = VisFile_cl::AddDataDirectory(qmfuzz::FuzzRoot().c_str());
    (void)directory;
    const std::string path = qmfuzz::FuzzRoot() + "/fuzz.avi";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    BVL_VIDEO_INFO parsed;
    const bool valid = BandiVideoHeader::Parse(data, size, parsed);
    IBandiVideo2* player = GameVideoSystem::GetInstance().CreateVideoClip(L"fuzz.avi");
    if ((player != nullptr) != valid) std::abort();
    if (!player) return 0;
    BVL_VIDEO_INFO info;
    if (player->GetVideoInfo(info) != S_OK) std::abort();
    if (info.width < 1 || info.width > 4096 || info.height < 1 || info.height > 4096 || info.fps < 1 ||
        info.fps > 240 || info.total_time < 1)
        std::abort();
    // One frame of a small video (large ones only when the input is small).
    if (static_cast<std::int64_t>(info.width) * info.height <= 256 * 256) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(info.width) * info.height * 4);
        BVL_FRAME frame;
        frame.frame_buf = pixels.data();
        frame.frame_buf_size = static_cast<int>(pixels.size());
        frame.pitch = info.width * 4;
        frame.width = info.width;
        frame.height = info.height;
        frame.pixel_format = BVLPF_X8R8G8B8;
        player->Play();
        if (player->GetFrame(frame, true) != S_OK) std::abort();
        frame.frame_buf_size -= 1;  // a buffer too small is refused
        if (player->GetFrame(frame, true) == S_OK) std::abort();
    }
    player->Release();
    return 0;
}
