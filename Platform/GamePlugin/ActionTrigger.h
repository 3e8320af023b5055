/*
 * Defines the in-memory form of timeline triggers and the calls that create, read, write and edit
 * them. A table of kinds is expanded three times here: into plain field records, into one reader
 * overload per record, and into final classes that join a record with the common base. Loading
 * runs in a fixed order: CreateActionTrigger takes the kind from the open chunk and makes the
 * object, then the virtual ReadFromChunk carries on from that position with the common fields and
 * the kind's rows. Code that holds a base pointer reaches the kind's members through TriggerAs,
 * which relies on the kind byte stored in the base. Lifetime is by reference count, and an arena
 * only changes where the objects are placed.
 */
#pragma once
// Action triggers: the events on an action's timeline, read from one trigger
// chunk each of an action file or an akashic trigger file. A trigger chunk
// holds the kind (s16), the common fields and the kind's own fields.
//
// Every kind is one declarative list below (QM_TRIGGER_<KIND>): rows of
// (read type, member, default, first version, last version; a first version
// of 0 is no lower bound, so such a row is in a file of any version up to its
// last one, also one whose version reads as negative). The same list
// declares the kind's members and, in ActionTrigger.cpp, the kind's reader and
// the table that the defaults, the writer and the text setter walk. Row types:
//   F(type, member, default, first, last)  a stored field
//   Z(type, member, default, first, last)  the same, set to 0 before its version test
//   D(type, first, last)                   read and discarded
//   C(member)                              the duration (end - start), computed after the common fields
//   END(last)                              reading stops here when the file version is at most `last`
// Read types: S16 (signed 16-bit), I32 (32-bit integer), U32 (32-bit value),
// F32 (float), BYTE, STR128 / STR260 (strings into 128 / 260 bytes).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Engine/VRefCounter.h"
#include "GamePlugin/BlockArena.h"

// Forward declarations are enough because this header uses both classes only by reference. Code
// that opens chunks or calls their members has to include their own headers.
class VChunkFile;
class VChunkFileWriter;

namespace qm_trigger {
using S16 = std::int16_t;
using I32 = std::int32_t;
using U32 = std::uint32_t;
using F32 = float;
using BYTE = std::uint8_t;
using STR128 = char[128];
using STR260 = char[260];
// Stands as the last version of rows that have no upper limit. The value is the largest signed
// 16-bit number, so a row that ends here is still present at version 32767.
constexpr int kAnyVersion = 32767;
}  // namespace qm_trigger

// Holds what the kinds have in common and acts as the handle through which a trigger of any kind
// is passed around. The kind's own members live in a second base class of the derived type, so
// they cannot be reached from here without TriggerAs. Being reference counted, a trigger is given
// up by releasing it; DeleteThis then decides how its storage goes back.
class ActionTrigger : public VRefCounter {
public:
    // Valid kinds are 0 to 41, one per row of QM_TRIGGER_KINDS. A new kind needs its list, its row
    // in that table and a higher number both here and in NO_KIND, because a kind numbered 42 would
    // otherwise look the same as a trigger without a kind.
    static constexpr int KIND_COUNT = 42;
    // The first number past the valid range, so it equals no class's KIND. A trigger that still
    // carries it gives null from TriggerAs for each of the kind classes.
    static constexpr std::uint8_t NO_KIND = 42;

    // Leaves the common fields at the initial values written beside them, m_byKind included. The
    // kind classes' constructor fills only their own records and does not assign m_byKind either,
    // so the kind has to be stored by whoever builds the object before TriggerAs can recognise it.
    ActionTrigger() = default;
    // Reads the common fields, then the kind's own; always true (a field whose
    // read fails keeps its constructor value).
    virtual bool ReadFromChunk(VChunkFile& file, int version);
    // The common fields; the filter masks exist from version 204 (masks 1
    // and 2) and 254 (mask 3).
    bool ReadBase(VChunkFile& file, int version);

    // Must name the class the object really has. TriggerAs compares this byte and then casts
    // without a further check, so changing it on a live trigger would make later code read one
    // kind's record as another's.
    std::uint8_t m_byKind = NO_KIND;
    // A file value of 70000 is kept as 4464 (70000 - 65536), so two file ids that differ by a
    // multiple of 65536 become equal here.
    std::uint16_t m_wID = 0;  // low 16 bits of the file value; attack id for attack judgments
    // Starts as zero bytes, so a trigger whose name was not read has an empty string and not
    // undefined text.
    char m_szName[128] = {};
    // This and the end time are the inputs of the duration rows: a start of 1.5 and an end of 4.0
    // give a duration of 2.5. They therefore have to be filled before a kind's computed rows are
    // handled.
    float m_fStartTime = 0.0f;
    float m_fEndTime = 0.0f;
    // Zero when the file is too old to hold the mask. A version 203 file leaves all three masks at
    // 0, and one of version 230 fills masks 1 and 2 but leaves mask 3 at 0. A zero can thus mean
    // either a stored zero or a mask the file does not have.
    std::uint32_t m_dwFilterMask1 = 0;
    std::uint32_t m_dwFilterMask2 = 0;
    std::uint32_t m_dwFilterMask3 = 0;

protected:
    // A trigger placed in an arena's block gives its place back to the block.
    void DeleteThis() override;

private:
    // The arena needs access because m_Block is private and has to be set for an object that is
    // placed in a block.
    friend class ActionTriggerArena;
    // The block the trigger lives in (null: it has an allocation of its own).
    // A copy is never in a block.
    struct BlockLink {
        // Says which way the storage is given back, so it has to describe where this very object
        // lies and not where the object it was copied from lies. That is why the copy operations
        // below do not transfer it.
        BlockArena::Block* block = nullptr;
        // Has to be asked for, since declaring a copy constructor suppresses the implicit default
        // one. It leaves the link null through the member's initial value.
        BlockLink() = default;
        // The empty body is deliberate in effect: the new link takes the member's initial null and
        // ignores the source. If the pointer were copied, a separately allocated copy of an arena
        // trigger would give back a place in a block that it never occupied.
        BlockLink(const BlockLink&) {}
        // Assignment changes a trigger's contents but not its address, so the destination keeps
        // the link it had. Overwriting it would tie an object in one block to another block, or to
        // none, and its release would go to the wrong place.
        BlockLink& operator=(const BlockLink&) { return *this; }
    };
    // Null until the arena sets it. Assigning one trigger to another carries the common fields
    // over but leaves this member as it was on both sides.
    BlockLink m_Block;
};

// Places the triggers made through it one after another in the blocks of a
// BlockArena instead of one allocation each: a file's triggers are made in
// one pass and released together. A block goes when its last trigger is
// released (a trigger may outlive the arena and its load).
class ActionTriggerArena {
public:
    // As NewActionTrigger, the trigger placed in the arena.
    ActionTrigger* New(int kind);

private:
    // Only declared here, as the step behind New for one concrete class. The definition has to be
    // visible wherever it is instantiated, and being private it is reached through New, which
    // takes the kind as a run-time number.
    template <class T>
    T* Place();

    // The triggers do not depend on this member staying alive: each placed one knows its own
    // block, so the arena object can be a local of the loading code.
    BlockArena m_Blocks;
};

// Reads the kind (s16) from the open trigger chunk and returns a new trigger
// of that kind holding one reference (the caller's), or null when the kind
// cannot be read or is not 0..41. Reads nothing more. With an arena the
// trigger is placed in it.
ActionTrigger* CreateActionTrigger(VChunkFile& file, ActionTriggerArena* arena = nullptr);
// A new trigger of the kind with its constructor values (one reference), or
// null for a kind outside 0..41.
ActionTrigger* NewActionTrigger(int kind);
// Writes the trigger's chunk content (kind, common fields, the kind's rows
// present at that version; discarded rows as 0) in the layout the reader takes.
void WriteActionTrigger(const ActionTrigger& trigger, VChunkFileWriter& writer, int version);
// Sets a field from text by its member name ("label" for the name, "id", "start", "end",
// "filterMask1".."filterMask3", or a member of the kind's list). False for
// an unknown member or a value that does not parse or fit.
bool SetActionTriggerField(ActionTrigger& trigger, std::string_view member, std::string_view value);

// ---- The kinds ----------------------------------------------------------

#define QM_TRIGGER_CAMERA_SHAKING(F, Z, D, C, END) \
    F(F32, value1, 0, 0, kAnyVersion)              \
    F(F32, value2, 0, 0, kAnyVersion)              \
    F(F32, value3, 0, 0, kAnyVersion)              \
    F(F32, value4, 0, 0, kAnyVersion)              \
    F(I32, value5, 0, 0, kAnyVersion)

// The file order of values 7, 8 and 9 is 7, 8, 9 although 9 is the oldest.
#define QM_TRIGGER_SOUND_PLAY(F, Z, D, C, END) \
    F(STR128, name1, 0, 0, kAnyVersion)        \
    F(I32, oldValue1, -1, 0, 203)              \
    F(I32, oldValue2, -1, 0, 203)              \
    F(S16, oldValue3, 0, 0, 203)               \
    F(I32, oldValue4, -1, 0, 203)              \
    F(STR128, name2, 0, 0, kAnyVersion)        \
    F(I32, value7, 0, 233, kAnyVersion)        \
    F(BYTE, value8, 0, 243, kAnyVersion)       \
    F(F32, value9, 0, 232, kAnyVersion)        \
    F(STR128, oldName3, 0, 0, 203)             \
    F(I32, value11, 0, 251, kAnyVersion)       \
    F(BYTE, value12, 0, 252, kAnyVersion)

// The two discarded rows cover the 8 bytes in front of value1. Without them value1 would be filled
// from the first of those values and value2 from the second. As the record has no room for them,
// loading and writing a trigger again replaces what they held with zeros.
#define QM_TRIGGER_EXTRA_INPUT(F, Z, D, C, END) \
    D(U32, 0, kAnyVersion)                      \
    D(U32, 0, kAnyVersion)                      \
    F(F32, value1, 0, 0, kAnyVersion)           \
    F(F32, value2, 0, 0, kAnyVersion)

// Row order is the chunk's layout, so a row may not be moved, and a new one needs the right first
// version at the right place. Up to version 203, value5 to value8 put 14 bytes (4 + 4 + 2 + 4)
// between summonMonsterId and areaAngle; from 204 areaAngle follows directly. Later additions may
// also sit in the middle: alwaysShowEffects exists from 255, so a version 254 file goes from
// value60 straight to value62. The two Z rows become 0 in older files even when the object is read
// into a second time, while an F row outside its range keeps what it held.
#define QM_TRIGGER_ATTACK_JUDGMENT(F, Z, D, C, END)         \
    F(S16, areaShape, 0, 0, kAnyVersion)                    \
    F(S16, judgmentKind, 0, 0, kAnyVersion)                 \
    F(S16, damageClass, 1, 0, kAnyVersion)                  \
    F(I32, summonMonsterId, 0, 0, kAnyVersion)              \
    F(U32, value5, -1, 0, 203)                              \
    F(U32, value6, -1, 0, 203)                              \
    F(S16, value7, 0, 0, 203)                               \
    F(U32, value8, -1, 0, 203)                              \
    F(F32, areaAngle, 0, 0, kAnyVersion)                    \
    F(F32, areaOffsetX, 0, 0, kAnyVersion)                  \
    F(F32, areaOffsetY, 0, 0, kAnyVersion)                  \
    F(F32, areaOffsetZ, 0, 0, kAnyVersion)                  \
    F(F32, boxWidth, 0, 0, kAnyVersion)                     \
    F(F32, boxLength, 0, 0, kAnyVersion)                    \
    F(F32, radius, 0, 0, kAnyVersion)                       \
    F(F32, areaHeight, 0, 0, kAnyVersion)                   \
    F(F32, areaExtraValue, 0, 0, kAnyVersion)               \
    F(F32, startOffset1, 0, 0, kAnyVersion)                 \
    F(F32, startOffset2, 0, 0, kAnyVersion)                 \
    F(F32, startOffset3, 0, 0, kAnyVersion)                 \
    F(U32, value21, 0, 0, kAnyVersion)                      \
    F(U32, value22, 0, 0, kAnyVersion)                      \
    F(BYTE, curveMissile, 0, 0, kAnyVersion)                \
    F(U32, aimingRule, 0, 0, kAnyVersion)                   \
    F(BYTE, value25, 0, 0, kAnyVersion)                     \
    F(U32, value26, 0, 0, kAnyVersion)                      \
    F(BYTE, minimumTimeFlag, 0, 0, kAnyVersion)             \
    F(F32, minimumTime, 0, 0, kAnyVersion)                  \
    F(U32, value29, 0, 0, kAnyVersion)                      \
    F(BYTE, guidedMissile, 0, 0, kAnyVersion)               \
    F(U32, value31, 0, 0, kAnyVersion)                      \
    F(U32, value32, 0, 0, kAnyVersion)                      \
    F(S16, missileTargetMode, 0, 0, kAnyVersion)            \
    F(BYTE, value34, 0, 0, kAnyVersion)                     \
    F(BYTE, useEquippedItemModel, 0, 0, kAnyVersion)        \
    Z(BYTE, value36, 0, 218, kAnyVersion)                   \
    F(S16, value37, 0, 0, kAnyVersion)                      \
    F(U32, value38, 0, 0, kAnyVersion)                      \
    F(BYTE, value39, 0, 0, kAnyVersion)                     \
    F(BYTE, value40, 0, 0, kAnyVersion)                     \
    F(S16, explodeType, 0, 0, kAnyVersion)                  \
    F(F32, shotYawOffset, 0, 0, kAnyVersion)                \
    F(F32, shotPitchOffset, 0, 0, kAnyVersion)              \
    F(F32, shotRoll, 0, 0, kAnyVersion)                     \
    F(STR128, particleName1, 0, 0, kAnyVersion)             \
    F(STR128, particleName2, 0, 0, kAnyVersion)             \
    F(STR128, particleName3, 0, 0, kAnyVersion)             \
    F(STR128, hitSoundName, 0, 0, kAnyVersion)              \
    F(STR128, loopSoundName, 0, 0, kAnyVersion)             \
    F(BYTE, useStoredTargetPosition, 0, 0, kAnyVersion)     \
    F(S16, trapPattern, 0, 0, kAnyVersion)                  \
    F(F32, randomTrapMaxDistance, 0, 0, kAnyVersion)        \
    Z(F32, randomTrapMinDistance, 0, 210, kAnyVersion)      \
    F(F32, randomTrapMaxAngle, 0, 0, kAnyVersion)           \
    F(F32, offsetX, 0, 0, kAnyVersion)                      \
    F(F32, offsetY, 0, 0, kAnyVersion)                      \
    F(F32, offsetZ, 0, 0, kAnyVersion)                      \
    F(I32, shotCount, 0, 0, kAnyVersion)                    \
    F(F32, shotInterval, 0, 0, kAnyVersion)                 \
    F(U32, value60, 0, 0, kAnyVersion)                      \
    F(BYTE, alwaysShowEffects, 0, 255, kAnyVersion)         \
    F(BYTE, value62, 0, 0, kAnyVersion)                     \
    F(F32, value63, 0, 0, kAnyVersion)                      \
    F(U32, value64, 0, 0, kAnyVersion)                      \
    F(U32, value65, 0, 0, kAnyVersion)                      \
    F(U32, value66, 0, 0, kAnyVersion)                      \
    F(U32, value67, 0, 0, kAnyVersion)                      \
    F(U32, targetFilter, 0, 0, kAnyVersion)                 \
    F(U32, hitType, 0, 0, kAnyVersion)                      \
    F(F32, damageFactor, 0, 0, kAnyVersion)                 \
    F(I32, buffId, 0, 0, kAnyVersion)                       \
    F(U32, reactionKind, 0, 0, kAnyVersion)                 \
    F(F32, pushDistance, 0, 0, kAnyVersion)                 \
    F(F32, pushHeightOnGround, 0, 0, kAnyVersion)           \
    F(F32, flySpeed, 0, 0, kAnyVersion)                     \
    F(I32, pushDirectionMode, 0, 0, kAnyVersion)            \
    F(F32, pushHeightInAir, 0, 0, kAnyVersion)              \
    F(U32, value78, 0, 0, kAnyVersion)                      \
    F(F32, hitSlowTime, 0, 0, kAnyVersion)                  \
    F(U32, value80, 0, 0, kAnyVersion)                      \
    F(U32, value81, 0, 0, kAnyVersion)                      \
    F(S16, slowLevel, 0, 0, kAnyVersion)                    \
    F(U32, value83, 0, 0, kAnyVersion)                      \
    F(U32, value84, 0, 0, kAnyVersion)                      \
    F(U32, value85, 0, 0, kAnyVersion)                      \
    F(F32, damageScale, 0, 0, kAnyVersion)                  \
    F(U32, value87, 0, 0, kAnyVersion)                      \
    F(F32, value88, 0, 0, kAnyVersion)                      \
    F(F32, value89, 0, 0, kAnyVersion)                      \
    F(F32, value90, 0, 0, kAnyVersion)                      \
    F(U32, value91, 0, 0, kAnyVersion)                      \
    F(U32, value92, 0, 0, kAnyVersion)                      \
    F(U32, value93, 0, 0, kAnyVersion)                      \
    F(U32, value94, 0, 0, kAnyVersion)                      \
    F(U32, value95, 0, 0, kAnyVersion)                      \
    F(STR128, name96, 0, 0, kAnyVersion)                    \
    F(U32, value97, 0, 0, kAnyVersion)                      \
    F(BYTE, value98, 0, 0, kAnyVersion)                     \
    F(F32, projectileDelay, 0, 0, kAnyVersion)              \
    F(BYTE, value100, 1, 0, kAnyVersion)                    \
    F(U32, value101, 0, 0, kAnyVersion)                     \
    F(U32, value102, 0, 0, kAnyVersion)                     \
    F(U32, value103, 0, 0, kAnyVersion)                     \
    F(F32, value104, 0, 0, kAnyVersion)                     \
    F(F32, value105, 0, 0, kAnyVersion)                     \
    F(STR128, name106, 0, 0, 203)                           \
    F(STR128, name107, 0, 0, kAnyVersion)                   \
    F(F32, value108, 0, 0, kAnyVersion)                     \
    F(F32, value109, 0, 0, kAnyVersion)                     \
    F(F32, value110, 0, 0, kAnyVersion)                     \
    F(STR128, startSoundName, 0, 0, kAnyVersion)            \
    F(STR128, pathAnimationName, 0, 0, kAnyVersion)         \
    F(U32, value113, 0, 0, kAnyVersion)                     \
    F(U32, value114, 0, 0, kAnyVersion)                     \
    F(U32, value115, 0, 0, kAnyVersion)                     \
    F(F32, value116, 0, 0, kAnyVersion)                     \
    F(F32, value117, 0, 0, kAnyVersion)                     \
    F(F32, value118, 0, 0, kAnyVersion)                     \
    F(U32, value119, 0, 205, kAnyVersion)                   \
    F(F32, value120, 0, 205, kAnyVersion)                   \
    F(F32, value121, 0, 205, kAnyVersion)                   \
    F(F32, value122, 0, 205, kAnyVersion)                   \
    F(U32, value123, 0, 205, kAnyVersion)                   \
    F(U32, value124, 0, 205, kAnyVersion)                   \
    F(U32, value125, 0, 205, kAnyVersion)                   \
    F(U32, value126, 0, 205, kAnyVersion)                   \
    F(U32, value127, 0, 205, kAnyVersion)                   \
    F(U32, value128, 0, 205, kAnyVersion)                   \
    F(BYTE, value129, 0, 207, kAnyVersion)                  \
    F(U32, value130, 0, 207, kAnyVersion)                   \
    F(S16, value131, 0, 211, kAnyVersion)                   \
    F(S16, value132, 0, 214, kAnyVersion)                   \
    F(BYTE, value133, 0, 215, kAnyVersion)                  \
    F(F32, reactionYawOffset, 0, 216, kAnyVersion)          \
    F(S16, randomSpreadX, 0, 221, kAnyVersion)              \
    F(S16, randomSpreadY, 0, 221, kAnyVersion)              \
    F(BYTE, value137, 0, 222, kAnyVersion)                  \
    F(BYTE, value138, 0, 222, kAnyVersion)                  \
    F(STR128, name139, 0, 223, kAnyVersion)                 \
    F(BYTE, value140, 0, 225, kAnyVersion)                  \
    F(STR128, name141, 0, 226, kAnyVersion)                 \
    F(STR128, name142, 0, 226, kAnyVersion)                 \
    F(BYTE, value143, 0, 227, kAnyVersion)                  \
    F(U32, value144, 0, 230, kAnyVersion)                   \
    F(U32, value145, 0, 230, kAnyVersion)                   \
    F(BYTE, value146, 0, 236, kAnyVersion)                  \
    F(BYTE, value147, 0, 236, kAnyVersion)                  \
    F(F32, value148, 0, 239, kAnyVersion)                   \
    F(F32, value149, 0, 239, kAnyVersion)                   \
    F(STR128, boneName, 0, 239, kAnyVersion)                \
    F(S16, value151, -1, 240, kAnyVersion)                  \
    F(U32, value152, 0, 242, kAnyVersion)                   \
    F(BYTE, guardRoll, 1, 244, kAnyVersion)                 \
    F(U32, value154, 0, 253, kAnyVersion)                   \
    F(U32, value155, 0, 253, kAnyVersion)                   \
    F(BYTE, value156, 0, 257, kAnyVersion)

// The duration row takes no bytes from the chunk, so value1 is the first thing stored after the
// common fields even though it comes second in the list.
#define QM_TRIGGER_CHARGING_INPUT(F, Z, D, C, END) \
    C(duration)                                    \
    F(F32, value1, 0, 0, kAnyVersion)              \
    F(F32, value2, 0, 0, kAnyVersion)

// A version 255 chunk ends after value2 and leaves value3 at 0; from 256 it holds a third integer.
#define QM_TRIGGER_USER_DATA(F, Z, D, C, END) \
    F(I32, value1, 0, 0, kAnyVersion)         \
    F(I32, value2, 0, 0, kAnyVersion)         \
    F(I32, value3, 0, 256, kAnyVersion)

#define QM_TRIGGER_TRAJECTORY(F, Z, D, C, END) F(BYTE, value1, 0, 0, kAnyVersion)

// Both rows are open at the lower end, so the default of 1 for value2 remains only in a trigger
// that was made without a file or whose read of this field failed.
#define QM_TRIGGER_SCREEN_BLUR(F, Z, D, C, END) \
    F(BYTE, value1, 0, 0, kAnyVersion)          \
    F(F32, value2, 1, 0, kAnyVersion)

// All 18 rows are four bytes wide, 72 bytes in total. Exchanging a float row with an integer row
// would therefore keep the chunk size and raise no error, yet both members would get the other's
// bits, so the types need as much care as the order.
#define QM_TRIGGER_MOVING_INPUT(F, Z, D, C, END) \
    F(F32, value1, 0, 0, kAnyVersion)            \
    F(F32, value2, 0, 0, kAnyVersion)            \
    F(F32, value3, 0, 0, kAnyVersion)            \
    F(I32, value4, 0, 0, kAnyVersion)            \
    F(I32, value5, 0, 0, kAnyVersion)            \
    F(I32, value6, 0, 0, kAnyVersion)            \
    F(I32, value7, 0, 0, kAnyVersion)            \
    F(F32, value8, 0, 0, kAnyVersion)            \
    F(F32, value9, 0, 0, kAnyVersion)            \
    F(F32, value10, 0, 0, kAnyVersion)           \
    F(I32, value11, 0, 0, kAnyVersion)           \
    F(I32, value12, 0, 0, kAnyVersion)           \
    F(I32, value13, 0, 0, kAnyVersion)           \
    F(I32, value14, 0, 0, kAnyVersion)           \
    F(I32, value15, 0, 0, kAnyVersion)           \
    F(F32, value16, 0, 0, kAnyVersion)           \
    F(F32, value17, 0, 0, kAnyVersion)           \
    F(F32, value18, 0, 0, kAnyVersion)

// The byte rows came in at different versions: a version 200 chunk holds the two floats only,
// version 201 to 249 adds value3, and from 250 value4 follows as well.
#define QM_TRIGGER_ALPHA_BLENDING(F, Z, D, C, END) \
    F(F32, value1, 0, 0, kAnyVersion)              \
    F(F32, value2, 0, 0, kAnyVersion)              \
    F(BYTE, value3, 0, 201, kAnyVersion)           \
    F(BYTE, value4, 0, 250, kAnyVersion)

// Four floats without version limits, so the kind's part takes 16 bytes whatever the file version.
#define QM_TRIGGER_JUMP_ATTACK(F, Z, D, C, END) \
    F(F32, value1, 0, 0, kAnyVersion)           \
    F(F32, value2, 0, 0, kAnyVersion)           \
    F(F32, value3, 0, 0, kAnyVersion)           \
    F(F32, value4, 0, 0, kAnyVersion)

// The ranges of value17 and oldName18 do not overlap: files up to 203 end with oldName18, those of
// 204 to 254 end with value16, and from 255 value17 is last. The four old values in the middle are
// also gone from 204, so value16 then comes right after value11.
#define QM_TRIGGER_CREATE_EFFECT(F, Z, D, C, END) \
    F(STR128, name1, 0, 0, kAnyVersion)           \
    F(STR128, name2, 0, 0, kAnyVersion)           \
    F(STR128, name3, 0, 0, kAnyVersion)           \
    F(STR128, name4, 0, 0, kAnyVersion)           \
    F(F32, value5, 0, 0, kAnyVersion)             \
    F(F32, value6, 0, 0, kAnyVersion)             \
    F(F32, value7, 0, 0, kAnyVersion)             \
    F(F32, value8, 0, 0, kAnyVersion)             \
    F(F32, value9, 0, 0, kAnyVersion)             \
    F(F32, value10, 0, 0, kAnyVersion)            \
    F(BYTE, value11, 0, 0, kAnyVersion)           \
    F(I32, oldValue12, 0, 0, 203)                 \
    F(I32, oldValue13, 0, 0, 203)                 \
    F(S16, oldValue14, 0, 0, 203)                 \
    F(I32, oldValue15, 0, 0, 203)                 \
    F(F32, value16, 0, 0, kAnyVersion)            \
    F(BYTE, value17, 0, 255, kAnyVersion)         \
    F(STR128, oldName18, 0, 0, 203)

#define QM_TRIGGER_SHADER_CHANGE(F, Z, D, C, END) \
    F(STR128, name1, 0, 0, kAnyVersion)           \
    F(STR128, name2, 0, 0, kAnyVersion)           \
    F(STR128, name3, 0, 0, kAnyVersion)           \
    F(F32, value4, 0, 0, kAnyVersion)             \
    F(F32, value5, 0, 0, kAnyVersion)             \
    F(F32, value6, 0, 0, kAnyVersion)             \
    F(F32, value7, 0, 0, kAnyVersion)

// Up to version 212 only the name is stored, and flag1 keeps its default of 0.
#define QM_TRIGGER_DEATH(F, Z, D, C, END) \
    F(STR128, name, 0, 0, kAnyVersion)    \
    F(BYTE, flag1, 0, 213, kAnyVersion)

// The flags are stored as whole bytes and kept as read, so code that tests them should compare
// with zero and not with 1. With the five integers the kind's part takes 24 bytes (4 + 5 * 4) in
// files of any version.
#define QM_TRIGGER_INVISIBLE(F, Z, D, C, END) \
    F(BYTE, flag1, 0, 0, kAnyVersion)         \
    F(BYTE, flag2, 0, 0, kAnyVersion)         \
    F(BYTE, flag3, 0, 0, kAnyVersion)         \
    F(BYTE, flag4, 0, 0, kAnyVersion)         \
    F(I32, value5, 0, 0, kAnyVersion)         \
    F(I32, value6, 0, 0, kAnyVersion)         \
    F(I32, value7, 0, 0, kAnyVersion)         \
    F(I32, value8, 0, 0, kAnyVersion)         \
    F(I32, value9, 0, 0, kAnyVersion)

// value3 starts at -1 while the others start at 0, so a trigger made in memory differs here from
// one whose file stores zeros.
#define QM_TRIGGER_WARP_TO_POINT(F, Z, D, C, END) \
    F(I32, value1, 0, 0, kAnyVersion)             \
    F(I32, value2, 0, 0, kAnyVersion)             \
    F(F32, value3, -1, 0, kAnyVersion)

// Files of version 201 and earlier end after the event box id.
#define QM_TRIGGER_SUMMON_MONSTER(F, Z, D, C, END) \
    F(F32, alphaTarget, 1, 0, kAnyVersion)         \
    F(F32, fadeTime, 1, 0, kAnyVersion)            \
    F(I32, monsterId, 0, 0, kAnyVersion)           \
    F(STR128, animationName, 0, 0, kAnyVersion)    \
    F(F32, offsetX, 0, 0, kAnyVersion)             \
    F(F32, offsetY, 0, 0, kAnyVersion)             \
    F(F32, offsetZ, 0, 0, kAnyVersion)             \
    F(BYTE, value8, 1, 0, kAnyVersion)             \
    F(I32, value9, 0, 0, kAnyVersion)              \
    F(I32, value10, 10000, 0, kAnyVersion)         \
    F(I32, value11, 0, 0, kAnyVersion)             \
    F(BYTE, value12, 0, 0, kAnyVersion)            \
    F(BYTE, value13, 0, 0, kAnyVersion)            \
    F(BYTE, value14, 0, 0, kAnyVersion)            \
    F(I32, eventBoxId, 0, 0, kAnyVersion)          \
    END(201)                                       \
    F(I32, oldValue16, -1, 202, 203)               \
    F(I32, oldValue17, -1, 202, 203)               \
    F(S16, oldValue18, 0, 202, 203)                \
    F(I32, oldValue19, -1, 202, 203)               \
    F(STR128, oldName20, 0, 202, 203)              \
    F(F32, value21, 0, 209, kAnyVersion)           \
    F(I32, value22, 1, 209, kAnyVersion)           \
    F(F32, randomRadius, 0, 209, kAnyVersion)      \
    F(F32, fixedYaw, 0, 212, kAnyVersion)          \
    F(BYTE, value25, 0, 213, kAnyVersion)          \
    F(BYTE, value26, 0, 229, kAnyVersion)          \
    F(F32, value27, -1, 229, kAnyVersion)          \
    F(F32, value28, 0, 229, kAnyVersion)           \
    F(I32, skillTableIndex, 0, 248, kAnyVersion)   \
    F(BYTE, value30, 0, 249, kAnyVersion)

// text1 is the one row with the 260-byte type. The two text types are distinct array types, so
// text1 and text2 have different capacities, and a text that fits the first may be too long for
// the second.
#define QM_TRIGGER_LUA_FUNCTION_CALL(F, Z, D, C, END) \
    F(STR260, text1, 0, 0, kAnyVersion)               \
    F(STR128, text2, 0, 0, kAnyVersion)

// value1, value2 and value6 start at 1, the rest at 0, so a new trigger of this kind is not an
// all-zero record. Code that builds one has to go through the constructor and not clear the memory
// itself.
#define QM_TRIGGER_AKASHIC(F, Z, D, C, END) \
    F(F32, value1, 1, 0, kAnyVersion)       \
    F(F32, value2, 1, 0, kAnyVersion)       \
    F(F32, value3, 0, 0, kAnyVersion)       \
    F(F32, value4, 0, 0, kAnyVersion)       \
    F(F32, value5, 0, 0, kAnyVersion)       \
    F(BYTE, value6, 1, 0, kAnyVersion)

// The two flags start out opposite, flag13 at 1 and flag14 at 0. No row has a version limit, so a
// loaded trigger shows these defaults only where a read fails.
#define QM_TRIGGER_MESH_ATTACHMENT(F, Z, D, C, END) \
    F(F32, value1, 0, 0, kAnyVersion)               \
    F(F32, value2, 0, 0, kAnyVersion)               \
    F(F32, value3, 0, 0, kAnyVersion)               \
    F(F32, value4, 0, 0, kAnyVersion)               \
    F(F32, value5, 0, 0, kAnyVersion)               \
    F(F32, value6, 0, 0, kAnyVersion)               \
    F(F32, value7, 0, 0, kAnyVersion)               \
    F(F32, value8, 0, 0, kAnyVersion)               \
    F(F32, value9, 0, 0, kAnyVersion)               \
    F(STR128, name1, 0, 0, kAnyVersion)             \
    F(STR128, name2, 0, 0, kAnyVersion)             \
    F(STR128, name3, 0, 0, kAnyVersion)             \
    F(BYTE, flag13, 1, 0, kAnyVersion)              \
    F(BYTE, flag14, 0, 0, kAnyVersion)              \
    F(I32, value15, 0, 0, kAnyVersion)

#define QM_TRIGGER_CAMERA_ZOOM(F, Z, D, C, END) \
    F(F32, value1, 0, 0, kAnyVersion)           \
    F(F32, value2, 0, 0, kAnyVersion)           \
    F(I32, value3, 0, 0, kAnyVersion)

// Makes two rows, a name and its value, with the number pasted onto both member names:
// QM_COMBO_ENTRY(F, 3) gives comboName3 and comboValue3. The chunk therefore alternates name and
// value and does not store 20 names followed by 20 values. The number has to be a literal, because
// an argument next to ## is pasted as written. Twenty entries make 40 rows, so the list that uses
// them goes on with value41.
#define QM_COMBO_ENTRY(F, n)                  \
    F(STR128, comboName##n, 0, 0, kAnyVersion) \
    F(U32, comboValue##n, 0, 0, kAnyVersion)
// The file order of values 41 to 46 is the table's, not their versions'.
#define QM_TRIGGER_SUBORDINATION_COMBO(F, Z, D, C, END)                                                \
    QM_COMBO_ENTRY(F, 1) QM_COMBO_ENTRY(F, 2) QM_COMBO_ENTRY(F, 3) QM_COMBO_ENTRY(F, 4)                \
    QM_COMBO_ENTRY(F, 5) QM_COMBO_ENTRY(F, 6) QM_COMBO_ENTRY(F, 7) QM_COMBO_ENTRY(F, 8)                \
    QM_COMBO_ENTRY(F, 9) QM_COMBO_ENTRY(F, 10) QM_COMBO_ENTRY(F, 11) QM_COMBO_ENTRY(F, 12)             \
    QM_COMBO_ENTRY(F, 13) QM_COMBO_ENTRY(F, 14) QM_COMBO_ENTRY(F, 15) QM_COMBO_ENTRY(F, 16)            \
    QM_COMBO_ENTRY(F, 17) QM_COMBO_ENTRY(F, 18) QM_COMBO_ENTRY(F, 19) QM_COMBO_ENTRY(F, 20)            \
    F(F32, value41, 0, 203, kAnyVersion)                                                               \
    F(I32, value42, 0, 247, kAnyVersion)                                                               \
    F(BYTE, value43, 0, 219, kAnyVersion)                                                              \
    F(BYTE, value44, 0, 220, kAnyVersion)                                                              \
    F(BYTE, value45, 0, 220, kAnyVersion)                                                              \
    F(BYTE, value46, 0, 238, kAnyVersion)

// Six floats take 24 bytes in each file; from version 231 one integer more makes 28.
#define QM_TRIGGER_ATTACH_TO_ATTACKER(F, Z, D, C, END) \
    F(F32, value1, 0, 0, kAnyVersion)                  \
    F(F32, value2, 0, 0, kAnyVersion)                  \
    F(F32, value3, 0, 0, kAnyVersion)                  \
    F(F32, value4, 0, 0, kAnyVersion)                  \
    F(F32, value5, 0, 0, kAnyVersion)                  \
    F(F32, value6, 0, 0, kAnyVersion)                  \
    F(I32, value7, 0, 231, kAnyVersion)

// value1 starts at 1 and not 0. The duration is derived from the common times, so it is 0 in a new
// trigger until the chunk is read.
#define QM_TRIGGER_ANIM_SPEED(F, Z, D, C, END) \
    C(duration)                                \
    F(F32, value1, 1, 0, kAnyVersion)

// Here the computed row stands last and in the charging input list first. The position makes no
// difference to the value, since the common fields it depends on come before the whole list.
#define QM_TRIGGER_COUNTER_ATTACK(F, Z, D, C, END) \
    F(F32, value1, 0, 0, kAnyVersion)              \
    F(F32, value2, 0, 0, kAnyVersion)              \
    F(F32, value3, 0, 0, kAnyVersion)              \
    F(STR128, name, 0, 0, kAnyVersion)             \
    F(I32, value5, 0, 0, kAnyVersion)              \
    C(duration)

// Up to version 236 the kind's part is just the two bytes of defenceType. From 237 it is 7 bytes
// (2 + 1 + 4), packed without padding, whereas the record in memory aligns value3, so the two
// layouts differ.
#define QM_TRIGGER_DEFENSE_TYPE(F, Z, D, C, END) \
    F(S16, defenceType, 0, 0, kAnyVersion)       \
    F(BYTE, value2, 0, 237, kAnyVersion)         \
    F(I32, value3, 0, 237, kAnyVersion)

// The last two rows came together at version 234 and lengthen the kind's part from 12 to 20 bytes.
// Older files leave both at 0.
#define QM_TRIGGER_ATTACK_JUNCTION(F, Z, D, C, END) \
    F(I32, value1, 0, 0, kAnyVersion)               \
    F(F32, value2, 0, 0, kAnyVersion)               \
    F(I32, value3, 0, 0, kAnyVersion)               \
    F(F32, value4, 0, 234, kAnyVersion)             \
    F(I32, value5, 0, 234, kAnyVersion)

// This part became shorter: 8 bytes up to version 203 and 4 from 204. The member for the old value
// remains so that older files can be read and written in their own layout.
#define QM_TRIGGER_INPUT_FLAG(F, Z, D, C, END) \
    F(I32, value1, 0, 0, kAnyVersion)          \
    F(I32, oldValue2, 0, 0, 203)

#define QM_TRIGGER_DEATH_SHADER(F, Z, D, C, END) F(STR128, name, 0, 0, kAnyVersion)

// An empty list is valid: the chunk holds nothing beyond the kind and the common fields, and the
// record has no members. The macro must still exist with all five parameters, because each
// expansion of the kind table calls it like the others.
#define QM_TRIGGER_CHARACTER_CAMERA_LOCK(F, Z, D, C, END)

// value3 and value4 start at -1, so zero in them is a value that came from a file or was set by a
// caller.
#define QM_TRIGGER_DETACH(F, Z, D, C, END) \
    F(F32, value1, 0, 0, kAnyVersion)      \
    F(STR128, name, 0, 0, kAnyVersion)     \
    F(I32, value3, -1, 0, kAnyVersion)     \
    F(I32, value4, -1, 0, kAnyVersion)

// Values 1 to 10 are always read; they start at 0 so that a short chunk
// never leaves them unset.
#define QM_TRIGGER_SHADER_EFFECT(F, Z, D, C, END) \
    F(S16, value1, 0, 0, kAnyVersion)             \
    F(U32, value2, 0, 0, kAnyVersion)             \
    F(U32, value3, 0, 0, kAnyVersion)             \
    F(U32, value4, 0, 0, kAnyVersion)             \
    F(U32, value5, 0, 0, kAnyVersion)             \
    F(U32, value6, 0, 0, kAnyVersion)             \
    F(U32, value7, 0, 0, kAnyVersion)             \
    F(U32, value8, 0, 0, kAnyVersion)             \
    F(U32, value9, 0, 0, kAnyVersion)             \
    F(U32, value10, 0, 0, kAnyVersion)            \
    F(I32, oldValue11, -1, 0, 203)                \
    F(BYTE, value12, 0, 206, kAnyVersion)

// A version 216 file holds the name only. Version 217 brought value2 and value3 at once, so a file
// has either both or neither.
#define QM_TRIGGER_CAMERA_ANIM(F, Z, D, C, END) \
    F(STR128, name, 0, 0, kAnyVersion)          \
    F(BYTE, value2, 0, 217, kAnyVersion)        \
    F(I32, value3, 0, 217, kAnyVersion)

#define QM_TRIGGER_COLLISION_CHANGE(F, Z, D, C, END) F(I32, value1, 0, 0, kAnyVersion)

#define QM_TRIGGER_CAMERA_FOV(F, Z, D, C, END) \
    F(F32, value1, 0, 0, kAnyVersion)          \
    F(F32, value2, 0, 0, kAnyVersion)

// value2 starts at 1, value1 at 0. Both are present in files of any version, so the difference
// shows only in a trigger that was not filled from a chunk.
#define QM_TRIGGER_AUTO_ROTATION(F, Z, D, C, END) \
    F(F32, value1, 0, 0, kAnyVersion)             \
    F(F32, value2, 1, 0, kAnyVersion)

// The three monster ids are separate rows and members, not an array, so code that picks one has to
// name it. value14 closes the chunk from version 249 and stays 0 before that.
#define QM_TRIGGER_RANDOM_SUMMON(F, Z, D, C, END) \
    F(STR128, name, 0, 0, kAnyVersion)            \
    F(F32, value2, 0, 0, kAnyVersion)             \
    F(F32, value3, 0, 0, kAnyVersion)             \
    F(F32, value4, 0, 0, kAnyVersion)             \
    F(F32, value5, 0, 0, kAnyVersion)             \
    F(F32, value6, 0, 0, kAnyVersion)             \
    F(I32, value7, 0, 0, kAnyVersion)             \
    F(I32, monsterId1, 0, 0, kAnyVersion)         \
    F(I32, monsterId2, 0, 0, kAnyVersion)         \
    F(I32, monsterId3, 0, 0, kAnyVersion)         \
    F(I32, value11, 0, 0, kAnyVersion)            \
    F(I32, value12, 0, 0, kAnyVersion)            \
    F(I32, value13, 0, 0, kAnyVersion)            \
    F(BYTE, value14, 0, 249, kAnyVersion)

// Version 246 added the trailing float here and in the list below. This part grows from 12 to 16
// bytes, the next one from 20 to 24.
#define QM_TRIGGER_LINK_SKILL(F, Z, D, C, END) \
    F(I32, value1, 0, 0, kAnyVersion)          \
    F(I32, value2, 0, 0, kAnyVersion)          \
    F(I32, value3, 0, 0, kAnyVersion)          \
    F(F32, value4, 0, 246, kAnyVersion)

#define QM_TRIGGER_CHECK_ATTACK_SKILL(F, Z, D, C, END) \
    F(I32, value1, 0, 0, kAnyVersion)                  \
    F(I32, value2, 0, 0, kAnyVersion)                  \
    F(I32, value3, 0, 0, kAnyVersion)                  \
    F(I32, value4, 0, 0, kAnyVersion)                  \
    F(I32, value5, 0, 0, kAnyVersion)                  \
    F(F32, value6, 0, 246, kAnyVersion)

#define QM_TRIGGER_DEL_SUMMON_MONSTER(F, Z, D, C, END) \
    F(I32, value1, 0, 0, kAnyVersion)                  \
    F(STR128, name, 0, 0, kAnyVersion)

#define QM_TRIGGER_APPLY_PASSIVE_SKILL(F, Z, D, C, END) F(I32, value1, 0, 0, kAnyVersion)

// The two bytes and the 16-bit value fill the first 4 bytes, after which the five integers follow,
// 24 bytes in all. value1 is the only member that does not start at 0.
#define QM_TRIGGER_MY_BUFF_CONTROL(F, Z, D, C, END) \
    F(BYTE, value1, 1, 0, kAnyVersion)              \
    F(BYTE, value2, 0, 0, kAnyVersion)              \
    F(S16, value3, 0, 0, kAnyVersion)               \
    F(I32, value4, 0, 0, kAnyVersion)               \
    F(I32, value5, 0, 0, kAnyVersion)               \
    F(I32, value6, 0, 0, kAnyVersion)               \
    F(I32, value7, 0, 0, kAnyVersion)               \
    F(I32, value8, 0, 0, kAnyVersion)

// Every kind: (kind number, class, list).
#define QM_TRIGGER_KINDS(K)                                              \
    K(0, CameraShakingTrigger, QM_TRIGGER_CAMERA_SHAKING)                \
    K(1, SoundPlayTrigger, QM_TRIGGER_SOUND_PLAY)                        \
    K(2, ExtraInputTrigger, QM_TRIGGER_EXTRA_INPUT)                      \
    K(3, AttackJudgmentTrigger, QM_TRIGGER_ATTACK_JUDGMENT)              \
    K(4, ChargingInputTrigger, QM_TRIGGER_CHARGING_INPUT)                \
    K(5, UserDataTrigger, QM_TRIGGER_USER_DATA)                          \
    K(6, TrajectoryTrigger, QM_TRIGGER_TRAJECTORY)                       \
    K(7, ScreenBlurTrigger, QM_TRIGGER_SCREEN_BLUR)                      \
    K(8, MovingInputTrigger, QM_TRIGGER_MOVING_INPUT)                    \
    K(9, AlphaBlendingTrigger, QM_TRIGGER_ALPHA_BLENDING)                \
    K(10, JumpAttackTrigger, QM_TRIGGER_JUMP_ATTACK)                     \
    K(11, CreateEffectTrigger, QM_TRIGGER_CREATE_EFFECT)                 \
    K(12, ShaderChangeTrigger, QM_TRIGGER_SHADER_CHANGE)                 \
    K(13, DeathTrigger, QM_TRIGGER_DEATH)                                \
    K(14, InvisibleTrigger, QM_TRIGGER_INVISIBLE)                        \
    K(15, WarpToPointTrigger, QM_TRIGGER_WARP_TO_POINT)                  \
    K(16, SummonMonsterTrigger, QM_TRIGGER_SUMMON_MONSTER)               \
    K(17, LuaFunctionCallTrigger, QM_TRIGGER_LUA_FUNCTION_CALL)          \
    K(18, AkashicTrigger, QM_TRIGGER_AKASHIC)                            \
    K(19, MeshAttachmentTrigger, QM_TRIGGER_MESH_ATTACHMENT)             \
    K(20, CameraZoomTrigger, QM_TRIGGER_CAMERA_ZOOM)                     \
    K(21, SubordinationComboTrigger, QM_TRIGGER_SUBORDINATION_COMBO)     \
    K(22, AttachToAttackerTrigger, QM_TRIGGER_ATTACH_TO_ATTACKER)        \
    K(23, AnimSpeedTrigger, QM_TRIGGER_ANIM_SPEED)                       \
    K(24, CounterAttackTrigger, QM_TRIGGER_COUNTER_ATTACK)               \
    K(25, DefenseTypeTrigger, QM_TRIGGER_DEFENSE_TYPE)                   \
    K(26, AttackJunctionTrigger, QM_TRIGGER_ATTACK_JUNCTION)             \
    K(27, InputFlagTrigger, QM_TRIGGER_INPUT_FLAG)                       \
    K(28, DeathShaderTrigger, QM_TRIGGER_DEATH_SHADER)                   \
    K(29, CharacterCameraLockTrigger, QM_TRIGGER_CHARACTER_CAMERA_LOCK)  \
    K(30, DetachTrigger, QM_TRIGGER_DETACH)                              \
    K(31, ShaderEffectTrigger, QM_TRIGGER_SHADER_EFFECT)                 \
    K(32, CameraAnimTrigger, QM_TRIGGER_CAMERA_ANIM)                     \
    K(33, CollisionChangeTrigger, QM_TRIGGER_COLLISION_CHANGE)           \
    K(34, CameraFOVTrigger, QM_TRIGGER_CAMERA_FOV)                       \
    K(35, AutoRotationTrigger, QM_TRIGGER_AUTO_ROTATION)                 \
    K(36, RandomSummonTrigger, QM_TRIGGER_RANDOM_SUMMON)                 \
    K(37, LinkSkillTrigger, QM_TRIGGER_LINK_SKILL)                       \
    K(38, CheckAttackSkillTrigger, QM_TRIGGER_CHECK_ATTACK_SKILL)        \
    K(39, DelSummonMonsterTrigger, QM_TRIGGER_DEL_SUMMON_MONSTER)        \
    K(40, ApplyPassiveSkillTrigger, QM_TRIGGER_APPLY_PASSIVE_SKILL)      \
    K(41, MyBuffControlTrigger, QM_TRIGGER_MY_BUFF_CONTROL)

// The members a list declares, each zero until the constructor applies the
// list's defaults.
#define QM_TRIGGER_MEMBER_F(type, member, def, first, last) qm_trigger::type member{};
// A discarded row gives no member, so its content has no name, cannot be set from text and is lost
// once the chunk has been read.
#define QM_TRIGGER_MEMBER_D(type, first, last)
// A computed row becomes an ordinary float member. It has its own row type because its value is
// derived and the chunk has no bytes for it.
#define QM_TRIGGER_MEMBER_C(member) float member{};
// The stop matters to the reader alone, so nothing is declared. In the summon monster list, the
// one that uses it, the rows behind END(201) all start at version 202 or later, so stopping a
// version 201 file there drops no row that it would hold.
#define QM_TRIGGER_MEMBER_END(last)

// The fields of one kind, a plain record (so the table can hold offsets).
#define QM_TRIGGER_DECLARE_FIELDS(kindNumber, Class, LIST)                                                \
    struct Class##Fields {                                                                                 \
        LIST(QM_TRIGGER_MEMBER_F, QM_TRIGGER_MEMBER_F, QM_TRIGGER_MEMBER_D, QM_TRIGGER_MEMBER_C,           \
             QM_TRIGGER_MEMBER_END)                                                                        \
    };
// F and Z rows declare the same kind of member; they differ only in how they are read. Members
// must stay plain numbers and char arrays, since the records are copied as a whole and addressed
// by offset. Memory offsets are not chunk positions: in the attack judgment record three 16-bit
// values are followed by summonMonsterId at offset 8 because of alignment, while in the chunk it
// comes after 6 bytes. Rows are therefore read one at a time.
QM_TRIGGER_KINDS(QM_TRIGGER_DECLARE_FIELDS)

// Applies a kind's defaults (ActionTrigger.cpp).
void ApplyTriggerDefaults(int kind, void* fields);
// A kind's fields with every member at its default (null for an unknown kind).
const void* TriggerDefaultImage(int kind);
// Reads the common fields into `base` (as ActionTrigger::ReadBase) and then
// the kind's rows present in files of that version, in one walk over the
// chunk (one reader per kind, made from its list in ActionTrigger.cpp).
#define QM_TRIGGER_DECLARE_READ_CHUNK(kindNumber, Class, LIST) \
    void ReadTriggerChunk(Class##Fields& fields, ActionTrigger& base, VChunkFile& file, int version);
// Gives 42 overloads that differ in the type of their first argument, so the record type alone
// selects the reader. Each also takes the common part, because a duration row needs the start and
// end times, which the record does not contain.
QM_TRIGGER_KINDS(QM_TRIGGER_DECLARE_READ_CHUNK)
#undef QM_TRIGGER_DECLARE_READ_CHUNK

template <int Kind, class Fields>
class ActionTriggerOf : public ActionTrigger, public Fields {
public:
    // Comes from the same table row as the record, so number and layout cannot drift apart.
    // TriggerAs compares it with m_byKind.
    static constexpr int KIND = Kind;
    // The fields start as a copy of the kind's default image (one copy, no
    // zeroing first: the fields are trivially copyable).
    ActionTriggerOf() : Fields(*static_cast<const Fields*>(TriggerDefaultImage(Kind))) {}
    // Replaces the base implementation entirely instead of calling it first: the kind's reader
    // fills the common fields too, and calling ReadBase beforehand would consume them twice and
    // shift all that follows. The chunk must stand just after the kind value, where
    // CreateActionTrigger leaves it.
    bool ReadFromChunk(VChunkFile& file, int version) override {
        // The same object is passed twice, once as its record and once as its common part.
        ReadTriggerChunk(static_cast<Fields&>(*this), *this, file, version);
        // Carries no information about the chunk: a short one also gives true, with the unread
        // fields left as they were. A caller that has to detect this cannot do so from the result.
        return true;
    }
};

// Adds nothing to the template but a distinct name. As the class is final, a matching kind number
// identifies the exact type and not just a base of it.
#define QM_TRIGGER_DECLARE_CLASS(kindNumber, Class, LIST) \
    class Class final : public ActionTriggerOf<kindNumber, Class##Fields> {};
// Has to come after the records, the reader declarations and the template it builds on. Kind
// numbers in the table must be unique: if two rows shared one, TriggerAs would accept a trigger of
// either class for both and cast it to the wrong record.
QM_TRIGGER_KINDS(QM_TRIGGER_DECLARE_CLASS)

// The trigger as its kind's class, or null when it is of another kind.
template <class T>
T* TriggerAs(ActionTrigger* trigger) {
    // The null test comes first, so a null trigger gives null instead of being dereferenced. With
    // m_byKind at 3, asking for SoundPlayTrigger (KIND 1) gives null and asking for
    // AttackJudgmentTrigger gives the pointer. No reference is added, so the result is valid only
    // as long as the caller's own pointer is.
    return trigger && trigger->m_byKind == T::KIND ? static_cast<T*>(trigger) : nullptr;
}
// The same test for read-only access. The constness of the argument selects the overload, so a
// const trigger cannot yield a writable pointer to its kind's class.
template <class T>
const T* TriggerAs(const ActionTrigger* trigger) {
    return trigger && trigger->m_byKind == T::KIND ? static_cast<const T*>(trigger) : nullptr;
}
