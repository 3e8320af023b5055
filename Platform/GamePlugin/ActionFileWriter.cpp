/*
 * Serialises actions, akashic entries and jump curves into the byte strings of chunk files. Each
 * public writer fills its own VChunkFileWriter and shares no state with the others. The version
 * chunk is opened first and closed last, so it encloses every other chunk. Action and akashic
 * files pass their trigger lists through WriteTriggers, which leaves each trigger's body to
 * WriteActionTrigger. The version also decides which values are written there, so the number in
 * the header must be the one passed down.
 */
#include "GamePlugin/ActionFileWriter.h"

#include <cstring>

#include "Engine/VChunkFile.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/VActionResourceLump.h"

namespace {

constexpr std::uint32_t kVersionChunk = VChunkFile::MakeId("VERS");
// Counts actions in an action file and entries in an akashic file.
constexpr std::uint32_t kCountChunk = VChunkFile::MakeId("CONT");
constexpr std::uint32_t kValueChunk = VChunkFile::MakeId("LIST");
constexpr std::uint32_t kActionChunk = VChunkFile::MakeId("ACTN");
constexpr std::uint32_t kTriggerChunk = VChunkFile::MakeId("TRIG");
constexpr std::uint32_t kKeyChunk = VChunkFile::MakeId("KEYS");
constexpr std::uint32_t kCurveChunk = VChunkFile::MakeId("CURV");
constexpr std::uint32_t kEntryChunk = VChunkFile::MakeId("ENTR");
constexpr std::uint32_t kJumpChunk = VChunkFile::MakeId("JUMP");

// Writes one chunk per list element, null ones included, so that the number of chunks equals the
// triggers.size() the callers write just before.
void WriteTriggers(VChunkFileWriter& w, const std::vector<ActionTrigger*>& triggers, int version) {
    for (const ActionTrigger* t : triggers) {
        w.StartChunk(kTriggerChunk);
        if (t) WriteActionTrigger(*t, w, version);
        else w.WriteShort(ActionTrigger::NO_KIND);  // a chunk the loader makes no trigger of
        w.EndChunk();
    }
}

}  // namespace

std::string WriteActionFile(int version, std::span<const float> values, std::span<const VAnimationInfo> actions) {
    VChunkFileWriter w;
    w.StartChunk(kVersionChunk);
    // Stored in 16 bits, while the version tests below use the whole int; the two agree only for
    // versions from -32768 to 32767.
    w.WriteShort(static_cast<std::int16_t>(version));
    w.StartChunk(kCountChunk);
    w.WriteDWord(static_cast<std::uint32_t>(actions.size()));
    w.EndChunk();
    w.StartChunk(kValueChunk);
    w.WriteDWord(static_cast<std::uint32_t>(values.size()));
    for (float v : values) w.WriteFloat(v);
    w.EndChunk();
    w.StartChunk(kActionChunk);
    for (const VAnimationInfo& a : actions) {
        w.WriteString(a.name.substr(0, 127));
        w.WriteShort(static_cast<std::int16_t>(a.actionType));
        w.WriteShort(static_cast<std::int16_t>(a.valueD));
        w.WriteShort(a.group);
        w.WriteShort(static_cast<std::int16_t>(a.valueE));
        w.WriteShort(static_cast<std::int16_t>(a.valueB));
        w.WriteFloat(a.valueA);
        // Below 235 nothing takes this value's place, so everything after it in the action moves
        // up by two bytes.
        if (version >= 235) w.WriteShort(static_cast<std::int16_t>(a.valueC));
        w.WriteFloat(a.upperBodyLength);
        w.WriteShort(static_cast<std::int16_t>(a.valueF));
        w.WriteShort(0);
        w.WriteDWord(static_cast<std::uint32_t>(a.triggers.size()));
        WriteTriggers(w, a.triggers, version);
        w.WriteDWord(static_cast<std::uint32_t>(a.keys.size()));
        // The count is written even when it is 0, but the chunk is not, so the count alone tells
        // whether a key chunk follows.
        if (!a.keys.empty()) {
            w.StartChunk(kKeyChunk);
            for (const auto& k : a.keys)
                for (float f : k) w.WriteFloat(f);
            w.EndChunk();
        }
        w.WriteDWord(static_cast<std::uint32_t>(a.curves.size()));
        if (!a.curves.empty()) {
            // The first curve sets the point count for all of them. With curves of 3, 2 and 5
            // points, each is written with 3: the second gains a zero point, the third loses its
            // last two, giving 27 floats.
            const std::size_t points = a.curves.front().size();
            w.StartChunk(kCurveChunk);
            w.WriteDWord(static_cast<std::uint32_t>(points));
            for (const auto& curve : a.curves)
                for (std::size_t p = 0; p < points; ++p)
                    for (int i = 0; i < 3; ++i) w.WriteFloat(p < curve.size() ? curve[p][i] : 0.0f);
            // One scalar per written point, after the points of all curves: 9 more floats in the
            // example above. Missing scalars become 0, and scalar curves beyond the number of
            // curves are dropped.
            if (version >= 241)
                for (std::size_t c = 0; c < a.curves.size(); ++c)
                    for (std::size_t p = 0; p < points; ++p)
                        w.WriteFloat(c < a.scalarCurves.size() && p < a.scalarCurves[c].size() ? a.scalarCurves[c][p]
                                                                                                  : 0.0f);
            w.EndChunk();
        }
    }
    // Chunks close innermost first: the actions, then the version.
    w.EndChunk();
    w.EndChunk();
    return w.GetBytes();
}

std::string WriteAkashicFile(int version, std::span<const AkashicFileEntry> entries) {
    VChunkFileWriter w;
    w.StartChunk(kVersionChunk);
    w.WriteShort(static_cast<std::int16_t>(version));
    w.StartChunk(kCountChunk);
    w.WriteDWord(static_cast<std::uint32_t>(entries.size()));
    w.EndChunk();
    w.StartChunk(kEntryChunk);
    // Entries have no chunk of their own; the trigger count shows where one ends and the next
    // begins.
    for (const AkashicFileEntry& e : entries) {
        w.WriteString(e.name.substr(0, 127));
        w.WriteDWord(static_cast<std::uint32_t>(e.triggers.size()));
        WriteTriggers(w, e.triggers, version);
    }
    w.EndChunk();
    w.EndChunk();
    return w.GetBytes();
}

// The version goes only into the header here; the layout of the points does not depend on it.
std::string WriteJumpFile(int version, const JumpCurve& curve) {
    VChunkFileWriter w;
    w.StartChunk(kVersionChunk);
    w.WriteShort(static_cast<std::int16_t>(version));
    w.StartChunk(kJumpChunk);
    // strnlen stops at the array's end, so a name that fills it without a terminator is still
    // written whole.
    w.WriteString(std::string(curve.name, strnlen(curve.name, sizeof curve.name)));
    w.WriteDWord(static_cast<std::uint32_t>(curve.points.size()));
    for (const auto& p : curve.points) {
        w.WriteFloat(p.time);
        w.WriteFloat(p.height);
    }
    w.EndChunk();
    w.EndChunk();
    return w.GetBytes();
}
