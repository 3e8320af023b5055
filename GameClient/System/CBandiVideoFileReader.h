#pragma once
// The video library's file access: every video file is read through the
// engine's file system, so videos come from wherever the engine finds its
// assets. The library calls the reader on its own threads; one reader serves
// one player and one stream.
#include <atomic>

#include "Video/BandiVideo.h"

class IVFileInStream;

class CBandiVideoFileReader final : public IBandiVideoFileReader {
public:
    // A narrow path longer than this cannot be opened.
    static constexpr int kMaxNarrowPath = 259;

    CBandiVideoFileReader() = default;
    ~CBandiVideoFileReader();

    HRESULT QueryInterface(REFIID riid, void** object) override;
    unsigned long AddRef() override;
    unsigned long Release() override;
    HRESULT Open(const wchar_t* path) override;
    void Close() override;
    int Read(std::uint8_t* buffer, int bytes) override;
    std::int64_t SetPosition(std::int64_t position) override;
    std::int64_t GetPosition() override;
    std::int64_t GetFileSize() override;

private:
    std::atomic<long> m_iRefCount{0};
    IVFileInStream* m_pStream = nullptr;
};
