/*
 * Handles the codec's failure reports and its length-checked text writing. The refusals log the
 * message's main and sub numbers and set an error on the packet, which the codec's callers then
 * see through HasError; LogDropped only logs an error that is already there.
 */
#include "Network/Records/RecordCodec.h"

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"

namespace Wire {

void RefuseCount(XPacket& p, std::size_t entries, unsigned long long limit) {
    CDebugLog::ShowLog(1, "WriteList>> %zu entries do not fit a count of at most %llu in (%u, %u); not sendable",
                       entries, limit, p.GetMainCmd(), p.GetSubCmd());
    p.SetError(XPacket::kErrorField | XPacket::kErrorUnsendable);
}

namespace {

void RefuseText(XPacket& p, const char* unit, std::size_t length, std::size_t limit) {
    CDebugLog::ShowLog(1, "WriteText>> a text of %zu %s exceeds its field's limit of %zu in (%u, %u); not sendable",
                       length, unit, limit, p.GetMainCmd(), p.GetSubCmd());
    // A zero count takes the place of the refused text, which is not cut to fit.
    p.Write<std::uint16_t>(0);
    p.SetError(XPacket::kErrorField | XPacket::kErrorUnsendable);
}

}  // namespace

void WriteWideText(XPacket& p, std::wstring_view text, std::size_t maxUnits) {
    // The limit counts UTF-16 units, not characters: one outside the basic plane takes two. With a
    // limit of 20, 20 units pass and 21 are refused.
    const std::size_t units = TextConvert::Utf16Length(text);
    if (units > maxUnits) {
        RefuseText(p, "UTF-16 units", units, maxUnits);
        return;
    }
    p.WritePacketWString(text);
}

void WriteNarrowText(XPacket& p, std::string_view text, std::size_t maxBytes) {
    if (text.size() > maxBytes) {
        RefuseText(p, "bytes", text.size(), maxBytes);
        return;
    }
    p.WritePacketString(text);
}

// Called for a count the body cannot hold: 1000 entries of at least 42 bytes need 42000 bytes.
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
