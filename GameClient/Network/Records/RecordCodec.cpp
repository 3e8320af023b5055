#include "Network/Records/RecordCodec.h"

#include "GamePlugin/CDebugLog.h"

namespace Wire {

void RefuseCount(XPacket& p, std::size_t entries, unsigned long long limit) {
    CDebugLog::ShowLog(1, "WriteList>> %zu entries do not fit a count of at most %llu in (%u, %u); not sendable",
                       entries, limit, p.GetMainCmd(), p.GetSubCmd());
    p.SetError(XPacket::kErrorField | XPacket::kErrorUnsendable);
}

void RefuseWireCount(XPacket& p, long long count, std::size_t entryBytes) {
    CDebugLog::ShowLog(1, "ReadList>> a count of %lld entries of %zu bytes or more exceeds the %zu bytes left in (%u, %u)",
                       count, entryBytes, p.GetRemaining(), p.GetMainCmd(), p.GetSubCmd());
    p.SetError(XPacket::kErrorOverrun);
}

void LogDropped(const XPacket& p, const char* what) {
    CDebugLog::ShowLog(1, "ReadRecord>> %s of (%u, %u) is malformed or truncated (cursor %u of %zu, error %u); dropped",
                       what, p.GetMainCmd(), p.GetSubCmd(), static_cast<unsigned>(p.GetCursor()),
                       p.GetBodyLength(), p.GetError());
}

}  // namespace Wire
