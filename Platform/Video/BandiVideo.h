#pragma once
// The video library, recorded: loaded at run time as "bdvid32.dll" with its
// factory "CreateBandiVideo2" (Win32/Module.h). A player opens a file through
// the client's file reader and really reads it: a test video starts with a
// small header of our own (below) that gives its size, frame rate and length.
// Playing runs on the engine clock; each decoded frame is a fixed pattern
// written into the client's frame buffer; at the end the status becomes
// "play end". Every call is recorded in a bounded journal. Nothing is decoded.
//
// Test video header (little-endian, 16 bytes, then any bytes):
//   0  4  magic "QMVD"
//   4  2  version (1)
//   6  2  width   (1..4096)
//   8  2  height  (1..4096)
//  10  2  frames per second (1..240)
//  12  4  length in milliseconds (1..86,400,000)
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Win32/ComTypes.h"

constexpr UINT BANDIVIDEO2_VERSION = 33621009;

enum BVL_STATUS {
    BVL_STATUS_UNINITIALIZED = 0,
    BVL_STATUS_OPENED = 1,
    BVL_STATUS_READY = 2,
    BVL_STATUS_PLAYING = 3,
    BVL_STATUS_PAUSED = 4,
    BVL_STATUS_PLAYEND = 5,
};

enum BVL_PIXEL_FORMAT { BVLPF_NONE = 0, BVLPF_X8R8G8B8 = 1 };

struct BVL_VIDEO_INFO {
    int width = 0;
    int height = 0;
    std::int64_t total_time = 0;  // milliseconds
    int fps = 0;
};

struct BVL_FRAME {
    std::uint8_t* frame_buf = nullptr;
    int frame_buf_size = 0;
    int pitch = 0;
    int width = 0;
    int height = 0;
    int pixel_format = BVLPF_NONE;
    int reserved[4] = {};
};

// The client's file access for the library.
class IBandiVideoFileReader : public IUnknown {
public:
    virtual HRESULT Open(const wchar_t* path) = 0;
    virtual void Close() = 0;
    virtual int Read(std::uint8_t* buffer, int bytes) = 0;
    virtual std::int64_t SetPosition(std::int64_t position) = 0;
    virtual std::int64_t GetPosition() = 0;
    virtual std::int64_t GetFileSize() = 0;

protected:
    ~IBandiVideoFileReader() = default;
};

class IBandiVideo2 : public IUnknown {
public:
    virtual HRESULT Open(const wchar_t* path, bool async) = 0;
    virtual HRESULT Close() = 0;
    virtual HRESULT Play() = 0;
    virtual HRESULT Stop() = 0;
    virtual HRESULT Seek(std::int64_t time, int flag) = 0;
    virtual HRESULT Pause(bool pause) = 0;
    virtual bool IsNextFrame() = 0;
    virtual HRESULT GetFrame(BVL_FRAME& frame, bool wait) = 0;
    virtual HRESULT GetVideoInfo(BVL_VIDEO_INFO& info) = 0;
    virtual HRESULT GetStatus(BVL_STATUS& status) = 0;
    virtual HRESULT SetVolume(int volume) = 0;

protected:
    ~IBandiVideo2() = default;
};

using CreateBandiVideo2Func = HRESULT (*)(UINT version, void** result, IBandiVideoFileReader* reader, int reserved);

namespace BandiVideoHeader {
constexpr std::size_t kSize = 16;
// Reads a header; false (info untouched) for anything out of range.
bool Parse(const std::uint8_t* data, std::size_t size, BVL_VIDEO_INFO& info);
// A header for test videos.
std::string Make(int width, int height, int fps, std::uint32_t lengthMs);
}  // namespace BandiVideoHeader

namespace BandiVideoLibrary {
constexpr const char* kModuleName = "bdvid32.dll";
constexpr const char* kFactoryName = "CreateBandiVideo2";
// Switches: the module is absent, or present without its factory.
void SetPresent(bool present);
void SetFactoryPresent(bool present);
bool IsPresent();
// The address of an exported symbol, or null.
void* GetExport(const char* name);
// Module loads and frees (for tests: every scene load frees it).
int GetLoadCount();
int GetLiveModuleCount();
void NoteLoaded();
void NoteFreed();

// One recorded player call.
struct Call {
    std::string op;    // "Open", "Play", "Stop", "Seek", "Pause", "Frame", "Volume", "Close", "Release", "End"
    std::string path;  // the player's file (narrow)
    std::int64_t value;
};
constexpr std::size_t kJournalSize = 4096;
std::vector<Call> GetJournal();
std::vector<Call> GetJournal(const std::string& op);
void ClearJournal();
// A function told of each call as it is recorded, outside the journal's lock
// (a run that shows the players' calls among its movie calls). One at a time;
// an empty function removes it.
using RecordListener = std::function<void(const Call&)>;
void SetRecordListener(RecordListener listener);
int GetLivePlayerCount();
void Reset();
}  // namespace BandiVideoLibrary
