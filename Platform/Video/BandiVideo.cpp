#include "Video/BandiVideo.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>

#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/TextConvert.h"
#include "Engine/Vision.h"

namespace {

struct LibraryState {
    std::mutex mutex;
    bool present = true;
    bool factoryPresent = true;
    int loads = 0;
    int live = 0;
    // The last kJournalSize calls, oldest at `next` once full: a ring whose
    // entries are overwritten in place, so a player updated every frame
    // allocates nothing once the ring has filled.
    std::vector<BandiVideoLibrary::Call> journal;
    std::size_t next = 0;
    BandiVideoLibrary::RecordListener listener;
};
// Kept for the whole process: players released by objects that go at exit
// still record.
LibraryState& Lib() {
    static LibraryState* s = new LibraryState;
    return *s;
}
std::atomic<int> g_livePlayers{0};

void Record(const char* op, const std::string& path, std::int64_t value) {
    auto& s = Lib();
    BandiVideoLibrary::RecordListener listener;
    {
        std::lock_guard lock(s.mutex);
        if (s.journal.size() < BandiVideoLibrary::kJournalSize) {
            if (s.journal.capacity() < BandiVideoLibrary::kJournalSize)
                s.journal.reserve(BandiVideoLibrary::kJournalSize);
            s.journal.push_back({op, path, value});
        } else {
            BandiVideoLibrary::Call& slot = s.journal[s.next];
            slot.op = op;
            slot.path = path;
            slot.value = value;
            s.next = (s.next + 1) % BandiVideoLibrary::kJournalSize;
        }
        if (s.listener) listener = s.listener;
    }
    if (listener) listener(BandiVideoLibrary::Call{op, path, value});
}

float EngineTime() {
    return EngineClock::Now();
}

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

class Player final : public IBandiVideo2 {
public:
    explicit Player(IBandiVideoFileReader* reader) : m_pReader(reader) {
        if (m_pReader) m_pReader->AddRef();
        ++g_livePlayers;
    }
    ~Player() {
        if (m_pReader) {
            m_pReader->Close();
            m_pReader->Release();
        }
        --g_livePlayers;
    }

    HRESULT QueryInterface(REFIID, void** object) override {
        if (object) *object = nullptr;
        return E_NOINTERFACE;
    }
    unsigned long AddRef() override { return ++m_refs; }
    unsigned long Release() override {
        const unsigned long left = --m_refs;
        if (left == 0) {
            Record("Release", m_path, 0);
            delete this;
        }
        return left;
    }

    HRESULT Open(const wchar_t* path, bool) override {
        Close();
        m_path = path ? TextConvert::WideToUtf8(path) : std::string();
        Record("Open", m_path, 0);
        if (!m_pReader || !path || m_pReader->Open(path) != S_OK) return E_FAIL;
        std::uint8_t header[BandiVideoHeader::kSize];
        if (m_pReader->SetPosition(0) != 0 ||
            m_pReader->Read(header, static_cast<int>(sizeof(header))) != static_cast<int>(sizeof(header)) ||
            !BandiVideoHeader::Parse(header, sizeof(header), m_info)) {
            m_pReader->Close();
            m_info = {};
            return E_FAIL;
        }
        m_status = BVL_STATUS_READY;
        m_lastFrame = -1;
        return S_OK;
    }
    HRESULT Close() override {
        if (m_status != BVL_STATUS_UNINITIALIZED) Record("Close", m_path, 0);
        if (m_pReader) m_pReader->Close();
        m_status = BVL_STATUS_UNINITIALIZED;
        return S_OK;
    }
    HRESULT Play() override {
        if (m_status == BVL_STATUS_UNINITIALIZED) return E_FAIL;
        Record("Play", m_path, 0);
        if (m_status == BVL_STATUS_PAUSED) {
            m_startTime = EngineTime() - m_pausedAt;
        } else if (m_status != BVL_STATUS_PLAYING) {
            m_startTime = EngineTime();
            m_lastFrame = -1;
        }
        m_status = BVL_STATUS_PLAYING;
        return S_OK;
    }
    HRESULT Stop() override {
        if (m_status == BVL_STATUS_UNINITIALIZED) return E_FAIL;
        Record("Stop", m_path, 0);
        m_status = BVL_STATUS_READY;
        return S_OK;
    }
    HRESULT Seek(std::int64_t time, int) override {
        if (m_status == BVL_STATUS_UNINITIALIZED) return E_FAIL;
        Record("Seek", m_path, time);
        const float seconds = static_cast<float>(static_cast<double>(time) / 1000.0);
        m_startTime = EngineTime() - seconds;
        m_pausedAt = seconds;
        m_lastFrame = -1;
        if (m_status == BVL_STATUS_PLAYEND) m_status = BVL_STATUS_READY;
        return S_OK;
    }
    HRESULT Pause(bool pause) override {
        Record("Pause", m_path, pause ? 1 : 0);
        if (pause && m_status == BVL_STATUS_PLAYING) {
            m_pausedAt = EngineTime() - m_startTime;
            m_status = BVL_STATUS_PAUSED;
        } else if (!pause && m_status == BVL_STATUS_PAUSED) {
            Play();
        }
        return S_OK;
    }
    bool IsNextFrame() override {
        _Advance();
        return m_status == BVL_STATUS_PLAYING && _FrameIndex() > m_lastFrame;
    }
    HRESULT GetFrame(BVL_FRAME& frame, bool) override {
        _Advance();
        if (m_status == BVL_STATUS_UNINITIALIZED || !frame.frame_buf || frame.width != m_info.width ||
            frame.height != m_info.height || frame.pitch < m_info.width * 4 ||
            static_cast<std::int64_t>(frame.pitch) * frame.height > frame.frame_buf_size)
            return E_FAIL;
        const std::int64_t index = m_status == BVL_STATUS_PLAYEND ? _LastFrameIndex() : _FrameIndex();
        m_lastFrame = index;
        // The pattern: blue = frame number, green = column, red = row. The
        // frames are made every frame of a run that shows a video, sanitized
        // builds too: the first row is written, each further row is a copy
        // of it with its own red bytes.
        const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * 4;
        std::uint8_t* first = frame.frame_buf;
        for (int x = 0; frame.height > 0 && x < frame.width; ++x) {
            first[x * 4 + 0] = static_cast<std::uint8_t>(index);
            first[x * 4 + 1] = static_cast<std::uint8_t>(x);
            first[x * 4 + 2] = 0;
            first[x * 4 + 3] = 0xFF;
        }
        for (int y = 1; y < frame.height; ++y) {
            std::uint8_t* row = frame.frame_buf + static_cast<std::ptrdiff_t>(y) * frame.pitch;
            std::memcpy(row, first, rowBytes);
            const auto red = static_cast<std::uint8_t>(y);
            for (std::size_t at = 2; at < rowBytes; at += 4) row[at] = red;
        }
        Record("Frame", m_path, index);
        return S_OK;
    }
    HRESULT GetVideoInfo(BVL_VIDEO_INFO& info) override {
        if (m_status == BVL_STATUS_UNINITIALIZED) return E_FAIL;
        info = m_info;
        return S_OK;
    }
    HRESULT GetStatus(BVL_STATUS& status) override {
        _Advance();
        status = m_status;
        return S_OK;
    }
    HRESULT SetVolume(int volume) override {
        Record("Volume", m_path, volume);
        m_volume = volume;
        return S_OK;
    }

private:
    double _Elapsed() const { return static_cast<double>(EngineTime()) - static_cast<double>(m_startTime); }
    std::int64_t _FrameIndex() const {
        const double e = _Elapsed();
        return e <= 0 ? 0 : static_cast<std::int64_t>(std::floor(e * m_info.fps));
    }
    std::int64_t _LastFrameIndex() const {
        const std::int64_t frames = m_info.total_time * m_info.fps / 1000;
        return frames > 0 ? frames - 1 : 0;
    }
    void _Advance() {
        if (m_status == BVL_STATUS_PLAYING && _Elapsed() * 1000.0 >= static_cast<double>(m_info.total_time)) {
            m_status = BVL_STATUS_PLAYEND;
            Record("End", m_path, m_info.total_time);
        }
    }

    std::atomic<unsigned long> m_refs{0};
    IBandiVideoFileReader* m_pReader;
    std::string m_path;
    BVL_VIDEO_INFO m_info;
    BVL_STATUS m_status = BVL_STATUS_UNINITIALIZED;
    float m_startTime = 0.0f;
    float m_pausedAt = 0.0f;
    std::int64_t m_lastFrame = -1;
    int m_volume = 256;
};

HRESULT CreateBandiVideo2(UINT version, void** result, IBandiVideoFileReader* reader, int) {
    if (!result) return E_FAIL;
    *result = nullptr;
    if (version != BANDIVIDEO2_VERSION || !reader) return E_FAIL;
    Player* player = new Player(reader);
    player->AddRef();
    *result = static_cast<IBandiVideo2*>(player);
    return S_OK;
}

}  // namespace

bool BandiVideoHeader::Parse(const std::uint8_t* data, std::size_t size, BVL_VIDEO_INFO& info) {
    if (!data || size < kSize || std::memcmp(data, "QMVD", 4) != 0 || U16(data + 4) != 1) return false;
    const int width = U16(data + 6), height = U16(data + 8), fps = U16(data + 10);
    const std::uint32_t length = U32(data + 12);
    if (width < 1 || width > 4096 || height < 1 || height > 4096 || fps < 1 || fps > 240 || length < 1 ||
        length > 86400000u)
        return false;
    info.width = width;
    info.height = height;
    info.fps = fps;
    info.total_time = length;
    return true;
}

std::string BandiVideoHeader::Make(int width, int height, int fps, std::uint32_t lengthMs) {
    std::string h = "QMVD";
    auto put16 = [&](unsigned v) {
        h.push_back(static_cast<char>(v & 0xFF));
        h.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    put16(1);
    put16(static_cast<unsigned>(width));
    put16(static_cast<unsigned>(height));
    put16(static_cast<unsigned>(fps));
    put16(lengthMs & 0xFFFF);
    put16(lengthMs >> 16);
    return h;
}

void BandiVideoLibrary::SetPresent(bool present) { Lib().present = present; }
void BandiVideoLibrary::SetFactoryPresent(bool present) { Lib().factoryPresent = present; }
bool BandiVideoLibrary::IsPresent() { return Lib().present; }

void* BandiVideoLibrary::GetExport(const char* name) {
    if (!name || !Lib().factoryPresent || std::strcmp(name, kFactoryName) != 0) return nullptr;
    return reinterpret_cast<void*>(&CreateBandiVideo2);
}

int BandiVideoLibrary::GetLoadCount() { return Lib().loads; }
int BandiVideoLibrary::GetLiveModuleCount() { return Lib().live; }
void BandiVideoLibrary::NoteLoaded() {
    ++Lib().loads;
    ++Lib().live;
}
void BandiVideoLibrary::NoteFreed() {
    if (Lib().live > 0) --Lib().live;
}

std::vector<BandiVideoLibrary::Call> BandiVideoLibrary::GetJournal() {
    auto& s = Lib();
    std::lock_guard lock(s.mutex);
    std::vector<Call> out;
    out.reserve(s.journal.size());
    const auto oldest = s.journal.begin() + static_cast<std::ptrdiff_t>(s.next);
    out.insert(out.end(), oldest, s.journal.end());
    out.insert(out.end(), s.journal.begin(), oldest);
    return out;
}

std::vector<BandiVideoLibrary::Call> BandiVideoLibrary::GetJournal(const std::string& op) {
    std::vector<Call> out;
    for (auto& c : GetJournal())
        if (c.op == op) out.push_back(c);
    return out;
}

void BandiVideoLibrary::ClearJournal() {
    auto& s = Lib();
    std::lock_guard lock(s.mutex);
    s.journal.clear();
    s.next = 0;
}

void BandiVideoLibrary::SetRecordListener(RecordListener listener) {
    auto& s = Lib();
    std::lock_guard lock(s.mutex);
    s.listener = std::move(listener);
}

int BandiVideoLibrary::GetLivePlayerCount() { return g_livePlayers.load(); }

void BandiVideoLibrary::Reset() {
    ClearJournal();
    Lib().present = true;
    Lib().factoryPresent = true;
    Lib().loads = 0;
    Lib().live = 0;
}
