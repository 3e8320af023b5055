#pragma once
// The mover's queue of delayed actions, shared byte for byte with the game
// plug-in: one packed 525-byte entry per action (kind, cursor, capacity,
// delay, a 512-byte argument block, an attached trigger handle) and a fixed
// ring of 100 entries with its head and count.
//
// The attached trigger is a 32-bit handle into the action trigger table
// (ActionTriggerTable), never a pointer: the trigger can be released while
// the action waits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GamePlugin/VActionResourceLump.h"

#pragma pack(push, 1)
struct tagACTION_BUFFER {
    static constexpr std::uint16_t kCapacity = 512;

    std::uint8_t byKind;      // 0: empty
    std::uint16_t wCursor;    // bytes written while built, read position while consumed
    std::uint16_t wCapacity;  // kCapacity
    float fDelay;             // seconds; the action runs once this is below 0
    std::uint8_t abyData[kCapacity];
    std::uint32_t dwTrigger;  // attached trigger handle, 0 when none

    // Kind 0, cursor 0, capacity 512, delay 0, block zeroed, no trigger.
    void Reset();

    // Writers: append at the cursor; false (nothing written) when the value
    // does not fit in the block.
    bool WriteByte(std::uint8_t value);
    bool WriteInt(std::int32_t value);
    bool WriteDWord(std::uint32_t value);
    bool WriteFloat(float value);
    // An int16 length, then the bytes (no terminator). Empty or over-long
    // text is refused.
    bool WriteString(const char* text);
    // The argument writers of queued actions: the value at the cursor, the
    // cursor advanced by 1, 2, 4 or 4 bytes; false when it does not fit.
    bool PushByte(std::uint8_t value) { return _Write(&value, 1); }
    bool PushShort(std::int16_t value) { return _Write(&value, 2); }
    bool PushInt(std::int32_t value) { return _Write(&value, 4); }
    bool PushFloat(float value) { return _Write(&value, 4); }
    std::int16_t ReadShort();

    // Readers: take the next value at the cursor. A value that would pass
    // the end of the block reads as zero (a string as empty), logs one line
    // and marks the entry's arguments as spent: every later read yields zero
    // too and ReadFailed() is true, so the action's handler ends.
    std::uint8_t ReadByte();
    std::int32_t ReadInt();
    std::uint32_t ReadDWord();
    float ReadFloat();
    // An int16 length and that many bytes: accepted when 0 < length <= the
    // bytes left after the length. A length of 0 or less reads as empty and
    // the next argument follows the length; a longer one is empty and the
    // arguments are spent as above.
    std::string ReadString();
    bool ReadFailed() const { return wCursor > wCapacity || wCapacity > kCapacity; }

private:
    bool _Read(void* out, std::size_t size);
    bool _Write(const void* in, std::size_t size);
};
#pragma pack(pop)

static_assert(sizeof(tagACTION_BUFFER) == 525);
static_assert(offsetof(tagACTION_BUFFER, byKind) == 0);
static_assert(offsetof(tagACTION_BUFFER, wCursor) == 1);
static_assert(offsetof(tagACTION_BUFFER, wCapacity) == 3);
static_assert(offsetof(tagACTION_BUFFER, fDelay) == 5);
static_assert(offsetof(tagACTION_BUFFER, abyData) == 9);
static_assert(offsetof(tagACTION_BUFFER, dwTrigger) == 521);

#pragma pack(push, 1)
class CActionBufferQueue {
public:
    static constexpr int kEntries = 100;

    CActionBufferQueue() { Clear(); }

    // Zeroes all entries; head and count 0.
    void Clear();
    int GetCount() const { return m_byCount; }
    int GetHead() const { return m_byHead; }
    bool IsEmpty() const { return m_byCount == 0; }
    bool IsFull() const { return m_byCount >= kEntries; }

    // Copies the action behind the last queued one. A full ring refuses it
    // (false, one log line): a queued action is never overwritten.
    bool Push(const tagACTION_BUFFER& action);
    // Takes the head entry: its delay and cursor set to 0, head advanced,
    // count decremented. Null when empty. The entry stays in the ring's
    // storage until a new action overwrites it.
    tagACTION_BUFFER* Pop();
    // The head entry, or null when empty.
    tagACTION_BUFFER* Front();
    // Subtracts the time from the delay of every queued entry.
    void AdvanceTime(float seconds);
    // The first entry of the kind in queue order and its queue position
    // (0 = head), or null.
    tagACTION_BUFFER* FindKind(std::uint8_t kind, int* position = nullptr);
    // The entry at a queue position (0 = head), or null past the count.
    tagACTION_BUFFER* At(int position);
    // Moves every entry behind the position one place forward, decrements
    // the count and zeroes the delay of the freed last entry.
    void RemoveAt(int position);
    // Removes every entry of the kind.
    void RemoveKind(std::uint8_t kind);
    // The ring slot of a queue position.
    static int SlotOf(int head, int position) { return (head + position) % kEntries; }
    const tagACTION_BUFFER& Slot(int slot) const { return m_Entries[slot]; }

private:
    std::uint32_t m_dwPlugInData = 0;  // the plug-in's own word
    tagACTION_BUFFER m_Entries[kEntries];
    std::uint8_t m_byHead = 0;
    std::uint8_t m_byCount = 0;
};
#pragma pack(pop)

static_assert(sizeof(CActionBufferQueue) == 4 + 100 * 525 + 2);

// One timeline trigger of an action, as the queue's handles name it: its
// family, its time and the flags the motion-change rules test.
struct QueuedActionTrigger {
    int iKind = 0;            // trigger family
    float fTime = 0.0f;       // start time in seconds
    bool bEnable = false;     // death: enabled
    bool bPersist = false;    // death: persists across a motion change
    bool bKeep = false;       // summon: kept across a motion change
    int iStop = 0;            // summon: stop value
    int iValue = 0;           // camera field of view (0: reset)
    float fDuration = 0.0f;   // end time minus start time (motion blur)
};

// The triggers attached to queued actions, reached by 32-bit handle.
// A handle is a slot index (low 20 bits, plus one, so 0 is never a handle)
// and the slot's generation (high 12 bits). A released slot is reused with
// its generation moved on, so a waiting action still holding the old handle
// finds nothing rather than the new trigger; a slot whose generation would
// wrap is retired instead of reused. An entry taken from an action file
// keeps the file trigger's handle and is found only while that trigger is
// (not once its lump was unloaded).
class ActionTriggerTable {
public:
    static constexpr int kIndexBits = 20;
    static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
    static constexpr std::uint32_t kMaxGeneration = (1u << (32 - kIndexBits)) - 1;
    // More slots than any frame's queued actions need (movers x 100).
    static constexpr std::uint32_t kMaxSlots = kIndexMask;

    static ActionTriggerTable& GetInstance();

    // 0 when the table is full (logged).
    std::uint32_t Register(const QueuedActionTrigger& trigger);
    // The entry of a file trigger; 0 (nothing registered) for a handle that
    // already reads null.
    std::uint32_t Register(const QueuedActionTrigger& trigger, const ActionTriggerHandle& source);
    void Release(std::uint32_t handle);
    // The trigger of the handle, or null (0, unknown or released).
    const QueuedActionTrigger* Find(std::uint32_t handle) const;
    // The file trigger an entry was registered with (its own fields), or null:
    // no such entry, an entry without one, or its lump was unloaded.
    const ActionTrigger* FindSource(std::uint32_t handle) const;
    // Forgets every trigger; handles already handed out read null for good.
    void Clear();
    // Slots held (used or free); stays at the most triggers held at once.
    std::size_t GetSlotCount() const { return m_Slots.size(); }

private:
    struct Slot {
        QueuedActionTrigger trigger;
        bool used = false;
        bool fromFile = false;
        std::uint32_t generation = 1;
        ActionTriggerHandle source;
    };
    std::uint32_t Take(const QueuedActionTrigger& trigger, bool fromFile, const ActionTriggerHandle& source);
    const Slot* Lookup(std::uint32_t handle) const;
    // Frees a used slot and moves its generation on (or retires it).
    void Free(std::uint32_t index);
    std::vector<Slot> m_Slots;
    std::vector<std::uint32_t> m_FreeSlots;  // indexes of reusable slots
};
