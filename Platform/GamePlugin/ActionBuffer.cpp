/*
 * Packs the arguments of delayed actions into fixed blocks, queues those blocks in a ring and
 * resolves the trigger handles they carry. An action is Reset, written, pushed by copy, aged by
 * AdvanceTime and popped, after which the readers must take the arguments in the order they were
 * written, since no types are stored. Writing and reading share one cursor, which Pop rewinds.
 * Removing or popping an entry does not release its trigger; that takes a separate call on the
 * table.
 */
#include "GamePlugin/ActionBuffer.h"

#include <cstring>

#include "GamePlugin/CDebugLog.h"

// Must run before the first write: the capacity set here bounds the writers, and an entry whose
// capacity is 0 refuses every argument.
void tagACTION_BUFFER::Reset() {
    byKind = 0;
    wCursor = 0;
    wCapacity = kCapacity;
    fDelay = 0.0f;
    std::memset(abyData, 0, sizeof(abyData));
    dwTrigger = 0;
}

bool tagACTION_BUFFER::_Write(const void* in, std::size_t size) {
    const std::size_t declared = wCapacity;
    // The declared capacity can only shrink the block. A declared 600 is still held to the 512
    // bytes that exist.
    const std::size_t capacity = declared < kCapacity ? declared : kCapacity;
    // The cursor is tested first because the subtraction is unsigned: with cursor 520 and capacity
    // 512 it would wrap to a huge number and let the copy run past the block.
    if (wCursor > capacity || size > capacity - wCursor) {
        CDebugLog::ShowLog(1, "ActionBuffer>> argument of %zu bytes does not fit (kind %d)", size, byKind);
        return false;
    }
    std::memcpy(abyData + wCursor, in, size);
    wCursor = static_cast<std::uint16_t>(wCursor + size);
    return true;
}

bool tagACTION_BUFFER::_Read(void* out, std::size_t size) {
    const std::size_t declared = wCapacity;  // by value: the packed field is unaligned
    const std::size_t capacity = declared < kCapacity ? declared : kCapacity;
    if (wCursor > capacity || size > capacity - wCursor) {
        // The output is zeroed because several readers pass an uninitialised local and return it
        // whatever the result. With the cursor at 510, ReadInt needs 4 bytes, finds 2 and yields
        // 0.
        std::memset(out, 0, size);
        // After the first failure the cursor is spent and ReadFailed() holds, so later reads add
        // no further log lines.
        if (!ReadFailed())
            CDebugLog::ShowLog(1, "ActionBuffer>> argument read past the block (kind %d, at %d)", byKind, wCursor);
        wCursor = 0xFFFF;  // spent: later reads yield zero, ReadFailed() holds
        return false;
    }
    std::memcpy(out, abyData + wCursor, size);
    wCursor = static_cast<std::uint16_t>(wCursor + size);
    return true;
}

bool tagACTION_BUFFER::WriteByte(std::uint8_t value) { return _Write(&value, sizeof(value)); }
bool tagACTION_BUFFER::WriteInt(std::int32_t value) { return _Write(&value, sizeof(value)); }
bool tagACTION_BUFFER::WriteDWord(std::uint32_t value) { return _Write(&value, sizeof(value)); }
bool tagACTION_BUFFER::WriteFloat(float value) { return _Write(&value, sizeof(value)); }

bool tagACTION_BUFFER::WriteString(const char* text) {
    const std::size_t length = text ? std::strlen(text) : 0;
    const std::size_t declared = wCapacity;
    const std::size_t capacity = declared < kCapacity ? declared : kCapacity;
    // Length and text are checked together, so a length is never left in the block without its
    // text. "abc" takes 5 bytes, and an empty 512-byte block holds at most 510 characters, which
    // fits the int16.
    if (length == 0 || wCursor > capacity || length + 2 > capacity - wCursor) return false;
    const auto length16 = static_cast<std::int16_t>(length);
    return _Write(&length16, sizeof(length16)) && _Write(text, length);
}

std::uint8_t tagACTION_BUFFER::ReadByte() {
    std::uint8_t value;
    _Read(&value, sizeof(value));
    return value;
}

std::int16_t tagACTION_BUFFER::ReadShort() {
    std::int16_t value = 0;
    _Read(&value, sizeof(value));
    return value;
}

std::int32_t tagACTION_BUFFER::ReadInt() {
    std::int32_t value;
    _Read(&value, sizeof(value));
    return value;
}

std::uint32_t tagACTION_BUFFER::ReadDWord() {
    std::uint32_t value;
    _Read(&value, sizeof(value));
    return value;
}

float tagACTION_BUFFER::ReadFloat() {
    float value;
    _Read(&value, sizeof(value));
    return value;
}

std::string tagACTION_BUFFER::ReadString() {
    std::int16_t length = 0;
    if (!_Read(&length, sizeof(length))) return {};
    const std::size_t declared = wCapacity;
    const std::size_t capacity = declared < kCapacity ? declared : kCapacity;
    // This cannot wrap, because a successful read leaves the cursor at or below the capacity.
    const std::size_t left = capacity - wCursor;
    // No text: empty, and the arguments after the length still follow.
    if (length <= 0) return {};
    if (static_cast<std::size_t>(length) > left) {
        CDebugLog::ShowLog(1, "ActionBuffer>> string of length %d does not fit the block (kind %d)", length, byKind);
        wCursor = 0xFFFF;
        return {};
    }
    std::string text(reinterpret_cast<const char*>(abyData + wCursor), static_cast<std::size_t>(length));
    wCursor = static_cast<std::uint16_t>(wCursor + length);
    return text;
}

void CActionBufferQueue::Clear() {
    std::memset(m_Entries, 0, sizeof(m_Entries));
    m_byHead = 0;
    m_byCount = 0;
}

bool CActionBufferQueue::Push(const tagACTION_BUFFER& action) {
    if (IsFull()) {
        CDebugLog::ShowLog(1, "AddActionBuffer>> queue full, action of kind %d refused", action.byKind);
        return false;
    }
    // The slot behind the last entry wraps at the end of the array: head 98 with count 3 writes
    // slot 1.
    m_Entries[SlotOf(m_byHead, m_byCount)] = action;
    ++m_byCount;
    return true;
}

// The pointer leads into the ring, so its contents last only until a Push reaches that slot. From
// a full ring with head 5, Pop leaves head 6 and count 99, and the very next Push writes slot 5.
tagACTION_BUFFER* CActionBufferQueue::Pop() {
    if (m_byCount == 0) return nullptr;
    tagACTION_BUFFER* entry = &m_Entries[m_byHead];
    entry->fDelay = 0.0f;
    --m_byCount;
    m_byHead = static_cast<std::uint8_t>((m_byHead + 1) % kEntries);
    // The cursor still marks the end of the written arguments; rewinding it makes the readers
    // start at the first one.
    entry->wCursor = 0;
    return entry;
}

tagACTION_BUFFER* CActionBufferQueue::Front() { return m_byCount ? &m_Entries[m_byHead] : nullptr; }

// Only ages the entries. Delays may go below 0, and removing the due ones is left to the caller.
void CActionBufferQueue::AdvanceTime(float seconds) {
    for (int p = 0; p < m_byCount; ++p) m_Entries[SlotOf(m_byHead, p)].fDelay -= seconds;
}

tagACTION_BUFFER* CActionBufferQueue::At(int position) {
    if (position < 0 || position >= m_byCount) return nullptr;
    return &m_Entries[SlotOf(m_byHead, position)];
}

tagACTION_BUFFER* CActionBufferQueue::FindKind(std::uint8_t kind, int* position) {
    // The search follows queue order, not slot order, so the oldest entry of the kind wins. The
    // position is left untouched when none is found.
    for (int p = 0; p < m_byCount; ++p) {
        tagACTION_BUFFER& entry = m_Entries[SlotOf(m_byHead, p)];
        if (entry.byKind != kind) continue;
        if (position) *position = p;
        return &entry;
    }
    return nullptr;
}

void CActionBufferQueue::RemoveAt(int position) {
    if (position < 0 || position >= m_byCount) return;
    // Whole entries are copied forward and the head stays put, so pointers obtained earlier from
    // At or FindKind may now name a different action. Removing position 1 of 4 moves 2 to 1 and 3
    // to 2.
    for (int p = position; p + 1 < m_byCount; ++p)
        m_Entries[SlotOf(m_byHead, p)] = m_Entries[SlotOf(m_byHead, p + 1)];
    --m_byCount;
    // The count was lowered first, so it is now the position of the vacated last entry.
    m_Entries[SlotOf(m_byHead, m_byCount)].fDelay = 0.0f;
}

void CActionBufferQueue::RemoveKind(std::uint8_t kind) {
    // Each pass searches again from the head, since RemoveAt has shifted the entries behind the
    // removed one.
    int position = 0;
    while (FindKind(kind, &position)) RemoveAt(position);
}

ActionTriggerTable& ActionTriggerTable::GetInstance() {
    // Built on the first call and shared from then on. The methods take no lock of their own.
    static ActionTriggerTable table;
    return table;
}

std::uint32_t ActionTriggerTable::Take(const QueuedActionTrigger& trigger, bool fromFile,
                                       const ActionTriggerHandle& source) {
    std::uint32_t index;
    // Freed slots are reused before the table grows. Growing can move the slots, so a pointer from
    // Find must not be kept across a Register.
    if (!m_FreeSlots.empty()) {
        index = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        if (m_Slots.size() >= kMaxSlots) {
            CDebugLog::ShowLog(0, "Action trigger table full (%u triggers held); the trigger is not attached.",
                               static_cast<unsigned>(m_Slots.size()));
            return 0;
        }
        index = static_cast<std::uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    Slot& slot = m_Slots[index];
    slot.trigger = trigger;
    slot.used = true;
    slot.fromFile = fromFile;
    slot.source = source;
    // The first slot at generation 1 gives 0x00100001. The slot limit keeps index + 1 within the
    // low 20 bits, so it cannot spill into the generation.
    return (slot.generation << kIndexBits) | (index + 1);
}

std::uint32_t ActionTriggerTable::Register(const QueuedActionTrigger& trigger) { return Take(trigger, false, {}); }

std::uint32_t ActionTriggerTable::Register(const QueuedActionTrigger& trigger, const ActionTriggerHandle& source) {
    if (!source) return 0;
    return Take(trigger, true, source);
}

const ActionTriggerTable::Slot* ActionTriggerTable::Lookup(std::uint32_t handle) const {
    const std::uint32_t low = handle & kIndexMask;
    if (low == 0 || low > m_Slots.size()) return nullptr;
    const Slot& slot = m_Slots[low - 1];
    // The generation exposes old handles: once 0x00100001 is released, its slot moves to
    // generation 2 and that handle finds nothing.
    return slot.used && slot.generation == handle >> kIndexBits ? &slot : nullptr;
}

void ActionTriggerTable::Free(std::uint32_t index) {
    Slot& slot = m_Slots[index];
    slot.used = false;
    slot.fromFile = false;
    slot.source = ActionTriggerHandle();  // lets go of the lump
    // A slot whose generation has run out stays unused for good, so no old
    // handle can ever match it again.
    if (slot.generation < kMaxGeneration) {
        ++slot.generation;
        m_FreeSlots.push_back(index);
    } else {
        slot.generation = 0;  // no handle carries generation 0
    }
}

void ActionTriggerTable::Release(std::uint32_t handle) {
    // Going through Lookup makes a second release, or the release of an old handle, do nothing
    // instead of freeing the slot's new owner.
    if (Lookup(handle)) Free((handle & kIndexMask) - 1);
}

const QueuedActionTrigger* ActionTriggerTable::Find(std::uint32_t handle) const {
    const Slot* slot = Lookup(handle);
    // An entry from a file also needs its source to be alive. It stays registered after the lump
    // is unloaded, and its slot is held until Release or Clear.
    if (!slot || (slot->fromFile && !slot->source)) return nullptr;
    return &slot->trigger;
}

const ActionTrigger* ActionTriggerTable::FindSource(std::uint32_t handle) const {
    const Slot* slot = Lookup(handle);
    return slot && slot->fromFile ? slot->source.Get() : nullptr;
}

void ActionTriggerTable::Clear() {
    // Slots are freed one by one because emptying the vector would restart generations at 1, and
    // old handles could then match new triggers.
    for (std::uint32_t i = 0; i < m_Slots.size(); ++i)
        if (m_Slots[i].used) Free(i);
}
