/*
 * Serves the video library's reads from an engine file stream. Open replaces the current stream,
 * and Close, which the destructor also runs, drops it. Without a stream, reads give 0 bytes and
 * the position and size calls give -1.
 */
#include "System/CBandiVideoFileReader.h"

#include "Engine/TextConvert.h"
#include "Engine/VisFileStream.h"

CBandiVideoFileReader::~CBandiVideoFileReader() { Close(); }

HRESULT CBandiVideoFileReader::QueryInterface(REFIID, void** object) {
    if (object) *object = nullptr;
    return E_NOTIMPL;
}

unsigned long CBandiVideoFileReader::AddRef() { return static_cast<unsigned long>(++m_iRefCount); }

// The count starts at 0, so the first AddRef makes it 1 and the matching Release deletes the
// reader, which must therefore live on the heap. The result of the atomic decrement is tested, not
// the member read again, so just one thread can see 0.
unsigned long CBandiVideoFileReader::Release() {
    const long left = --m_iRefCount;
    if (left == 0) {
        delete this;
        return 0;
    }
    return static_cast<unsigned long>(left);
}

HRESULT CBandiVideoFileReader::Open(const wchar_t* path) {
    Close();
    if (!path) return E_FAIL;
    const std::string narrow = TextConvert::WideToUtf8(path);
    // The limit counts UTF-8 bytes, not characters: 100 Hangul letters take 300 bytes and are
    // refused.
    if (narrow.size() > static_cast<size_t>(kMaxNarrowPath)) return E_FAIL;
    m_pStream = Vision::File::Open(narrow.c_str());
    return m_pStream ? S_OK : E_FAIL;
}

void CBandiVideoFileReader::Close() {
    if (m_pStream) m_pStream->Close();
    m_pStream = nullptr;
}

int CBandiVideoFileReader::Read(std::uint8_t* buffer, int bytes) {
    if (!m_pStream || !buffer || bytes <= 0) return 0;
    return static_cast<int>(m_pStream->Read(buffer, static_cast<size_t>(bytes)));
}

// The whole 64-bit position is used: videos past 4 GiB seek where asked.
std::int64_t CBandiVideoFileReader::SetPosition(std::int64_t position) {
    if (!m_pStream) return -1;
    return m_pStream->SetPos(position) ? position : -1;
}

std::int64_t CBandiVideoFileReader::GetPosition() { return m_pStream ? m_pStream->GetPos() : -1; }
std::int64_t CBandiVideoFileReader::GetFileSize() { return m_pStream ? m_pStream->GetSize() : -1; }
